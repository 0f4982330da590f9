/*
 * Shows one localized message at a time in a box that fades in, waits, fades out and is then
 * switched off. Build creates the box inactive, ShowMessage resets whatever is still running, and
 * the Run routine carries the new message through its cycle. The opacity lives in the box's
 * CanvasGroup, which both the fades and the routine's owner reach through SetOpacity.
 */
#include "game/ui/WarningPopupHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/core/GlobalConstants.h"

namespace game {

WarningPopupHandler* WarningPopupHandler::Build(engine::GameObject& parent, const Theme& theme) {
    auto* handler = parent.AddComponent<WarningPopupHandler>();
    // Just above the bottom band, where the buttons that cause most warnings are.
    engine::GameObject* box = UiLayout::Place(parent, "WarningText", {0.5f, 0.0f}, {0.5f, 0.0f},
                                              {0.0f, 1920.0f - theme.Layout.BottomTop + theme.Space.Gap},
                                              {1000.0f, 140.0f});
    // Drawn over the tutorial's focus panel, which would hide it otherwise; it takes no taps either way.
    auto* canvas = box->AddComponent<engine::Canvas>(engine::Canvas::RenderMode::ScreenSpaceOverlay,
                                                     GlobalConstants::RenderingLayers::WarningCanvas);
    // Lets this nested canvas use its own sorting layer instead of its parent canvas's order.
    canvas->SetOverrideSorting(true);
    handler->_group = box->AddComponent<engine::CanvasGroup>();
    // A warning never takes a tap meant for the board under it.
    handler->_group->SetBlocksRaycasts(false);
    UiLayout::Picture(*box, theme, "progress_bar_bg", theme.Colors.HudPanel)->SetRaycastTarget(false);
    engine::GameObject* area = UiLayout::Stretched(*box, "Area");
    UiLayout::RectOf(*area).SetOffsetMin({theme.Space.Padding, 0.0f});
    UiLayout::RectOf(*area).SetOffsetMax({-theme.Space.Padding, 0.0f});
    handler->TextMesh = UiLayout::Label(*area, "Text", theme, "", theme.Sizes.Heading, theme.Colors.Warning,
                                        engine::Text::Anchor::MiddleCenter, true);
    handler->TextMesh->SetOutline(theme.Sizes.Outline, theme.Colors.Outline);
    handler->TextLocalize = UiLayout::Localize(*handler->TextMesh, theme, "");
    box->SetActive(false);
    return handler;
}

void WarningPopupHandler::ShowMessage(const std::string& message) {
    if (!_group || !TextLocalize) return;
    // The old routine has to stop before the new one starts, or its last step would switch the box
    // off in the middle of the new message.
    StopRoutine(_running);
    if (_fade.IsActive()) _fade.Kill();
    engine::GameObject* text = _group->GetGameObject();
    text->GetTransform().SetAsLastSibling();
    // Set before the box becomes active, so that the new message starts from transparent and not
    // from the opacity the last one was left at.
    SetOpacity(0.0f);
    text->SetActive(true);
    TextLocalize->SetTerm(message);
    _running = StartRoutine(Run());
}

// At normal time scale the cycle takes 0.5 + 1.4 + 0.5 + 0.5 = 2.9 seconds. At half speed the two
// waits double from 1.9 to 3.8 seconds while the fades stay at 1.0 in total, which gives 4.8.
engine::Routine WarningPopupHandler::Run() {
    engine::GameObject* text = _group->GetGameObject();
    auto fadeTo = [this, text](float alpha) {
        return engine::Tweens::Fade(*text, [this] { return _group->Alpha(); },
                                    [this](float a) { SetOpacity(a); }, alpha, FadeSeconds)
            .SetUpdate(true);
    };
    _fade = fadeTo(1.0f);
    // Real time matches the fade's own clock; a scaled wait would drift from it whenever the game
    // runs slowed.
    co_await engine::WaitForSecondsRealtime(FadeSeconds);
    co_await engine::WaitForSeconds(ShowSeconds);
    _fade = fadeTo(0.0f);
    co_await engine::WaitForSecondsRealtime(FadeSeconds);
    co_await engine::WaitForSeconds(AfterSeconds);
    // Until this line IsShown stays true, even though the opacity has already reached 0.
    text->SetActive(false);
}

// Uses _group unchecked: ShowMessage tests it before its own call and before starting Run.
void WarningPopupHandler::SetOpacity(float alpha) { _group->SetAlpha(alpha); }

float WarningPopupHandler::Opacity() const { return _group ? _group->Alpha() : 0.0f; }

bool WarningPopupHandler::IsShown() const { return _group && _group->GetGameObject()->ActiveSelf(); }

}  // namespace game
