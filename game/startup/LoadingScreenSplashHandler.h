#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// The full-screen loading screen over every scene: the world's art, a bar and
// the percentage, "Loading..." at the end. It lives for the whole run (its
// object survives scene changes) and fades in for a world load and out once
// the main scene has started. When a world's content cannot be read it stays
// up and says so, with a way back to Dragons from any other world.
class LoadingScreenSplashHandler : public engine::Component {
public:
    struct Parts {
        engine::Canvas* canvas = nullptr;
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::Text* textProgress = nullptr;
        engine::Image* background = nullptr;
        engine::Image* progressFill = nullptr;
        engine::GameObject* progressGroup = nullptr;
        engine::GameObject* errorPanel = nullptr;
        engine::Text* errorText = nullptr;
        engine::Button* backButton = nullptr;
    };

    static constexpr float ShowSeconds = 0.3f;
    static constexpr float HideSeconds = 0.7f;

    explicit LoadingScreenSplashHandler(Parts parts);

    // The single-instance guard: false when another loading screen exists, in
    // which case this one has destroyed itself (logged).
    bool Construct();

    void ShowLoadingScreen();
    void HideLoadingScreen();
    // 0..100 and more; at 100 or more the label reads "Loading...".
    void SetProgress(float value);
    float Progress() const { return _progress; }
    bool IsActive = true;

    // The world's own picture behind the bar (kept across bundle changes: the
    // pixels stay with the sprite).
    void SetArt(std::shared_ptr<engine::Sprite> background, std::shared_ptr<engine::Sprite> barBack,
                std::shared_ptr<engine::Sprite> barFill);
    // Shows what could not be read instead of the bar; `back` (when set) is
    // offered as the way back to Dragons.
    void ShowError(const std::string& message, std::function<void()> back);
    bool IsShowingError() const;
    const std::string& ProgressText() const;
    float Alpha() const;

private:
    void FadeTo(float alpha, float seconds);

    Parts _parts;
    engine::Sequence _tweenSequence;
    float _progress = 0.0f;
    std::function<void()> _back;
    engine::Subscription _backClick;
};

}  // namespace game
