#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace app {

// The widget window of the showcase: opens with a pop-in and a fade, closes
// with a fade, and keeps the widgets' subscriptions alive as long as it lives.
class DemoWidgetsWindow : public engine::Component {
public:
    void Open();
    void Close();
    bool IsOpen() const;
    void Keep(engine::Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }

private:
    std::vector<engine::Subscription> _subscriptions;
    engine::Tween _tween;
};

}  // namespace app
