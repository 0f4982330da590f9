#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"

namespace engine {
class GameObject;
}

namespace game {

class DailyRewardsWindow;

// The badge on the daily-gift button: shown exactly while a gift waits.
class DailyRewardsAttentionHandler : public engine::Component {
public:
    // badge: the button's "AttentionBadge"; isGameLoaded: the game loop's state (may be empty).
    void Construct(DailyRewardsWindow& window, engine::GameObject* badge, std::function<bool()> isGameLoaded);
    void UpdateBadge();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine FirstUpdate();

    DailyRewardsWindow* _window = nullptr;
    engine::GameObject* _badge = nullptr;
    std::function<bool()> _isGameLoaded;
    engine::Subscription _canCollect;
};

}  // namespace game
