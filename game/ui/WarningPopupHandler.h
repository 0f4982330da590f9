#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
class LocalizedText;
class Text;
}  // namespace engine

namespace game {

struct Theme;

// The short warning over the board ("Not enough money"): fades in, stays, fades
// out. A new warning replaces a running one at once and runs its whole cycle.
// The fades ignore the game's time scale (they must show during a slowed
// frame); the waits follow it.
class WarningPopupHandler : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float ShowSeconds = 1.4f;
    static constexpr float AfterSeconds = 0.5f;

    // The warning text under `parent` (hidden), with this handler on `parent`.
    static WarningPopupHandler* Build(engine::GameObject& parent, const Theme& theme);

    // `message` is a localization term.
    void ShowMessage(const std::string& message);

    bool IsShown() const;
    float Opacity() const;

    engine::LocalizedText* TextLocalize = nullptr;
    engine::Text* TextMesh = nullptr;

private:
    engine::Routine Run();
    void SetOpacity(float alpha);

    engine::CanvasGroup* _group = nullptr;
    engine::RoutineHandle _running;
    engine::Tween _fade;
};

}  // namespace game
