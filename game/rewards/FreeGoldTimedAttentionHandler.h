#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class FreeGoldTimedWindow;
class MainScreenTimersHandler;
struct Theme;

// The free-gold button's badge and countdown: the badge while the gold
// waits, otherwise the time left in place of the button's caption (below the
// button it would cover the next one).
class FreeGoldTimedAttentionHandler : public engine::Component {
public:
    // Adds the handler and its countdown plate to the button, over its caption band.
    static FreeGoldTimedAttentionHandler* Build(engine::GameObject& button, const Theme& theme);

    // timers may be null (no countdown ticks; the window's updates still move the badge).
    void Construct(FreeGoldTimedWindow& window, engine::GameObject* badge, MainScreenTimersHandler* timers,
                   std::function<bool()> isGameLoaded);
    void UpdateBadge();

    engine::Text* TimerText = nullptr;
    // The countdown's parent: shown while the badge is hidden.
    engine::GameObject* TimerPlate = nullptr;
    // The button's own caption ("CaptionArea"), which the countdown stands in for; may be null.
    engine::GameObject* Caption = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine FirstUpdate();

    FreeGoldTimedWindow* _window = nullptr;
    engine::GameObject* _badge = nullptr;
    std::function<bool()> _isGameLoaded;
    engine::Subscription _canCollect;
    engine::Subscription _tick;
};

}  // namespace game
