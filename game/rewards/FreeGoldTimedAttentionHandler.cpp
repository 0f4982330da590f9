/*
 * Keeps the free-gold button's badge, caption and countdown plate in step with the window that
 * pays the gold. Build lays out the plate and leaves it hidden; Construct must follow to connect
 * the window, since UpdateBadge does nothing without one. From then on the window's event, the
 * main screen's timer tick and a first pass from Start all lead to UpdateBadge, which asks the
 * window afresh and stores no answer of its own.
 */
#include "game/rewards/FreeGoldTimedAttentionHandler.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/rewards/FreeGoldTimedWindow.h"
#include "game/ui/MainScreenButtons.h"
#include "game/ui/MainScreenTimersHandler.h"

namespace game {

FreeGoldTimedAttentionHandler* FreeGoldTimedAttentionHandler::Build(engine::GameObject& button, const Theme& theme) {
    auto* handler = button.AddComponent<FreeGoldTimedAttentionHandler>();
    // On the caption's band at the foot of the round face, a little wider than the face for "00:00".
    constexpr float Face = MainScreenButtons::Size;
    constexpr float CaptionTop = 100.0f;
    constexpr float Width = 150.0f;
    // Centred on the face, so x turns negative when the face is narrower than 150. The plate
    // starts at 94 and ends 6 units below the face, which is 6 more than the caption band at top
    // and bottom.
    engine::GameObject* plate = UiLayout::Box(button, "FreeGoldTimer", (Face - Width) * 0.5f, CaptionTop - 6.0f, Width,
                                              Face - CaptionTop + 12.0f);
    UiLayout::Picture(*plate, theme, "panel", theme.Colors.HudPanel, theme.Colors.HudPanel);
    handler->TimerText = UiLayout::Label(*plate, "TimerText", theme, "", theme.Sizes.Caption, theme.Colors.Text,
                                         engine::Text::Anchor::MiddleCenter, true);
    handler->TimerText->SetCounter(true);  // a new countdown every second
    plate->SetActive(false);
    handler->TimerPlate = plate;
    if (engine::Transform* caption = button.GetTransform().Find("CaptionArea"))
        handler->Caption = caption->GetGameObject();
    return handler;
}

void FreeGoldTimedAttentionHandler::Construct(FreeGoldTimedWindow& window, engine::GameObject* badge,
                                              MainScreenTimersHandler* timers, std::function<bool()> isGameLoaded) {
    _window = &window;
    _badge = badge;
    _isGameLoaded = std::move(isGameLoaded);
    _canCollect = window.CanCollectUpdate.Subscribe([this] { UpdateBadge(); });
    if (timers) _tick = timers->TimersUpdated.Subscribe([this] { UpdateBadge(); });
}

void FreeGoldTimedAttentionHandler::Start() { StartRoutine(FirstUpdate()); }

engine::Routine FreeGoldTimedAttentionHandler::FirstUpdate() {
    // Waits one frame at most, loaded or not; a later load still reaches the badge through
    // CanCollectUpdate.
    if (_isGameLoaded && !_isGameLoaded()) co_await engine::NextFrame();
    UpdateBadge();
}

void FreeGoldTimedAttentionHandler::UpdateBadge() {
    if (!_window) return;
    // Also false before the window has loaded its save, so until then the plate shows and not the
    // badge.
    const bool can = _window->CanCollect();
    if (_badge) _badge->SetActive(can);
    if (TimerText) {
        if (TimerPlate) TimerPlate->SetActive(!can);
        if (Caption) Caption->SetActive(can);
        if (!can) TimerText->SetText(_window->GetTimeLeftForNextReward());
    }
}

void FreeGoldTimedAttentionHandler::OnDestroy() {
    try {
        // Both lambdas hold this, so the subscriptions have to end before the handler goes.
        _canCollect.Reset();
        _tick.Reset();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Exception in FreeGoldTimedAttentionHandler: ") + error.what());
    }
}

}  // namespace game
