#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"

namespace engine {
class GameObject;
}

namespace game {

class PlayerInfoController;

// The badge on the cross-promotion entry: shown until the player opens that
// window, and shown again at every even best creature level from 4 on (a good
// moment to suggest another game). The component sits on the entry and
// shows or hides its badge object, so it keeps listening while the badge is hidden.
class CrossPromoAttentionHandler : public engine::Component {
public:
    void Construct(PlayerInfoController& playerInfo, engine::GameObject& badge);
    bool IsBadgeShown() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine FirstFrame();
    void Refresh();
    void MaxLevelChanged(int level);

    PlayerInfoController* _playerInfo = nullptr;
    engine::GameObject* _badge = nullptr;
    engine::Subscription _flagChanged;
    engine::Subscription _maxLevelChanged;
};

}  // namespace game
