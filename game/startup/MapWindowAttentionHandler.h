#pragma once
#include "engine/core/Component.h"

namespace game {

class PlayerInfoController;

// The map button's badge: once the player state is ready (asked every frame
// until then), it hides itself if the map has been opened before.
class MapWindowAttentionHandler : public engine::Component {
public:
    void Construct(PlayerInfoController* playerInfoController) { _playerInfoController = playerInfoController; }

protected:
    void Update() override;

private:
    PlayerInfoController* _playerInfoController = nullptr;
    bool _checked = false;
};

}  // namespace game
