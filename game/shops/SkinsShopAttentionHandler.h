#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class PlayerInfoController;

// The badge on the skins shop's side-menu entry: shown until the player opens
// the skins shop once (the flag is saved with the player). The component sits
// on the entry and shows or hides its badge object.
class SkinsShopAttentionHandler : public engine::Component {
public:
    void Construct(PlayerInfoController& playerInfo, engine::GameObject& badge);
    bool IsBadgeShown() const;
    // Reads the flag again (after the window hid the badge, or once the player is loaded).
    void Refresh();

protected:
    void Start() override;

private:
    engine::Routine FirstFrame();

    PlayerInfoController* _playerInfo = nullptr;
    engine::GameObject* _badge = nullptr;
};

}  // namespace game
