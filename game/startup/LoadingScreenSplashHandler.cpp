/*
 * Switches the loading screen between progress, hidden and error, working on the widgets it was
 * given in Parts. Showing and hiding share one fade sequence, and a new fade or an error first
 * stops the one that is running. The widget pointers are checked before use, so a screen built
 * without some of them still works with the rest. The object itself stays active while hidden;
 * only its opacity and its blocking of taps change.
 */
#include "game/startup/LoadingScreenSplashHandler.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/startup/SingleInstanceGuard.h"

namespace game {

LoadingScreenSplashHandler::LoadingScreenSplashHandler(Parts parts) : _parts(parts) {}

bool LoadingScreenSplashHandler::Construct() {
    if (!SingleInstanceGuard::KeepIfAlone(
            *this, "There are more than one LoadingScreenSplashHandler in scene. Should never happen.")) {
        return false;
    }
    IsActive = true;
    // Full opacity is set directly, without a fade, so the screen covers the game from the start.
    if (_parts.canvasGroup) _parts.canvasGroup->SetAlpha(1.0f);
    GetGameObject()->SetActive(true);
    SetProgress(0.0f);
    return true;
}

void LoadingScreenSplashHandler::FadeTo(float alpha, float seconds) {
    // Two running fades would both write the same alpha. With the old one stopped, a show that
    // interrupts a hide at 0.4 climbs from 0.4 to 1.
    _tweenSequence.Kill();
    engine::CanvasGroup* group = _parts.canvasGroup;
    if (!group) return;
    _tweenSequence = engine::Tweens::NewSequence(*GetGameObject());
    // Real time: a world load must fade the same whatever the game's time scale.
    _tweenSequence.Append(engine::Tweens::Fade(
        *GetGameObject(), [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
        seconds));
    _tweenSequence.SetUpdate(true);
}

void LoadingScreenSplashHandler::ShowLoadingScreen() {
    IsActive = true;
    // Nothing may be tapped through the screen while it covers the game.
    if (_parts.canvasGroup) _parts.canvasGroup->SetBlocksRaycasts(true);
    if (_parts.progressGroup) _parts.progressGroup->SetActive(true);
    if (_parts.errorPanel) _parts.errorPanel->SetActive(false);
    SetProgress(0.0f);
    FadeTo(1.0f, ShowSeconds);
}

void LoadingScreenSplashHandler::HideLoadingScreen() {
    IsActive = false;
    // Taps reach the game from the start of the 0.7 second fade-out, not from its end.
    if (_parts.canvasGroup) _parts.canvasGroup->SetBlocksRaycasts(false);
    FadeTo(0.0f, HideSeconds);
}

// The raw value is stored, while the label rounds it and the bar clamps it. A value of 42.4 reads
// "42%" with the bar at 0.424; 99.6 reads "100%"; 130 reads "Loading..." with the bar at 1.
void LoadingScreenSplashHandler::SetProgress(float value) {
    _progress = value;
    if (_parts.textProgress) {
        _parts.textProgress->SetText(value >= 100.0f ? std::string("Loading...")
                                                      : fmt::format("{}%", static_cast<int>(std::lround(value))));
    }
    if (_parts.progressFill) _parts.progressFill->SetFillAmount(std::clamp(value / 100.0f, 0.0f, 1.0f));
}

// A null sprite leaves the art already shown in place, so each picture can arrive on its own.
void LoadingScreenSplashHandler::SetArt(std::shared_ptr<engine::Sprite> background,
                                        std::shared_ptr<engine::Sprite> barBack,
                                        std::shared_ptr<engine::Sprite> barFill) {
    if (background && _parts.background) {
        _parts.background->SetSprite(std::move(background));
        _parts.background->SetColor(engine::Color::White());
    }
    if (barBack && _parts.progressFill) {
        if (auto* back = _parts.progressFill->GetGameObject()->Parent()->GetComponent<engine::Image>()) {
            back->SetSprite(std::move(barBack));
            back->SetType(engine::Image::Type::Sliced);
        }
    }
    if (barFill && _parts.progressFill) _parts.progressFill->SetSprite(std::move(barFill));
}

void LoadingScreenSplashHandler::ShowError(const std::string& message, std::function<void()> back) {
    IsActive = true;
    // A failure can come while the screen is still fading; the fade would go on overwriting the
    // full opacity set below.
    _tweenSequence.Kill();
    if (_parts.canvasGroup) {
        _parts.canvasGroup->SetAlpha(1.0f);
        _parts.canvasGroup->SetBlocksRaycasts(true);
    }
    if (_parts.progressGroup) _parts.progressGroup->SetActive(false);
    if (_parts.errorText) _parts.errorText->SetText(message);
    _back = std::move(back);
    if (_parts.backButton) {
        _parts.backButton->GetGameObject()->SetActive(static_cast<bool>(_back));
        _backClick = _parts.backButton->OnClick.Subscribe([this] {
            // Called through a copy, so the running function stays alive even if it leads to
            // another ShowError that replaces _back.
            if (auto back = _back) back();
        });
    }
    if (_parts.errorPanel) _parts.errorPanel->SetActive(true);
}

bool LoadingScreenSplashHandler::IsShowingError() const {
    return _parts.errorPanel && _parts.errorPanel->ActiveSelf();
}

const std::string& LoadingScreenSplashHandler::ProgressText() const {
    // Gives the returned reference something that outlives the call when there is no label.
    static const std::string empty;
    return _parts.textProgress ? _parts.textProgress->GetText() : empty;
}

float LoadingScreenSplashHandler::Alpha() const { return _parts.canvasGroup ? _parts.canvasGroup->Alpha() : 1.0f; }

}  // namespace game
