/*
 * Flies a tappable object through a band of the screen on a clock-driven cycle. Update is the
 * state machine: while nothing flies it waits for the spawn delay and calls BonusShow, and while
 * the object is active it watches for the expiry time and for a change of band size. StartFlight
 * owns the tweens and raises the active flag; BonusHide and OnObjectClicked lower it and restart
 * the delay. Nothing spawns before Construct has supplied the clock.
 */
#include "game/rewards/FlyingBonusUfoHandler.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/economy/IAudioPlayer.h"
#include "game/rewards/BonusUfoObjectHandler.h"
#include "game/rewards/FlyingBonusUfoWindow.h"
#include "game/ui/ImageAlphaAnimation.h"

namespace game {

namespace {
constexpr float FlyInSeconds = 2.0f;
// One way across takes 7.87 seconds. With 2 seconds to fly in and two sweeps of 7.87, a full round
// trip ends at 17.74 seconds, shortly before the 20 seconds of tappable time run out.
constexpr float SweepSeconds = 7.87f;
constexpr float BobSeconds = 1.53f;
constexpr float FlyAwaySeconds = 2.0f;
constexpr float BandHeight = 300.0f;
}  // namespace

FlyingBonusUfoHandler* FlyingBonusUfoHandler::Build(engine::GameObject& layer, const Theme& theme) {
    // The band just under the head-up display, over the sky above the board.
    engine::GameObject* band =
        UiLayout::Box(layer, "UfoFlightArea", 0.0f, theme.Layout.HudHeight + 120.0f, 1080.0f, BandHeight);
    auto& bandRect = UiLayout::RectOf(*band);
    // Replaces the fixed 1080 width with a stretch: the anchors span the parent's top edge and the
    // zero width delta below adds nothing, so the band is as wide as its layer on any screen.
    bandRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bandRect.SetPivot({0.5f, 1.0f});
    bandRect.SetAnchoredPosition({0.0f, -(theme.Layout.HudHeight + 120.0f)});
    bandRect.SetSizeDelta({0.0f, BandHeight});
    auto* handler = band->AddComponent<FlyingBonusUfoHandler>();

    engine::GameObject* ufo = UiLayout::Place(*band, "UfoObject", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {240.0f, 156.0f});
    // The beam under the saucer blinks while it flies; the saucer itself takes the tap.
    engine::GameObject* beam =
        UiLayout::Place(*ufo, "Beam", {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 40.0f}, {170.0f, 150.0f});
    UiLayout::Icon(*beam, theme, "flying_bonus_ufo_beam", theme.Colors.Money.WithAlpha(0.5f));
    auto* blink = beam->AddComponent<ImageAlphaAnimation>();
    blink->animationDuration = 0.35f;
    blink->pauseDuration = 0.15f;
    engine::Image* body = UiLayout::Picture(*ufo, theme, "flying_bonus_ufo", theme.Colors.ButtonBlue);
    body->SetPreserveAspect(true);
    ufo->AddComponent<BonusUfoObjectHandler>()->Handler = handler;
    handler->UfoObject = ufo;
    ufo->SetActive(false);
    return handler;
}

void FlyingBonusUfoHandler::Construct(engine::Clock& clock, FlyingBonusUfoWindow& window, IAudioPlayer* audio,
                                      IsStepFinished isStepFinished) {
    _clock = &clock;
    _window = &window;
    _audio = audio;
    _isStepFinished = std::move(isStepFinished);
    // Starting the delay from now means the first object needs the full 90 seconds, as if one had
    // just left.
    _lastActiveTime = clock.UtcNow();
    _timeWhenBonusDisappear = clock.UtcNow();
    _directionIsLeft = true;
    // The next object comes 90 seconds after the window closes, not after the tap.
    _windowClosed = window.OnWindowClosed.Subscribe([this] { ResetSpawnTimer(); });
}

// Does nothing without a clock. An active object either expires, restarts after a size change or
// flies on; the spawn test is reached only when none is active.
void FlyingBonusUfoHandler::Update() {
    if (!_clock) return;
    const engine::DateTimeOffset now = _clock->UtcNow();
    if (_isActive) {
        if (now > _timeWhenBonusDisappear) {
            BonusHide();
            return;
        }
        // A new safe area or resolution moves the band's edges: fly again inside the new ones.
        const engine::Vector2 area = AreaSize();
        // The restart replaces the tweens but leaves the expiry time alone, so a resize does not
        // give the player more time to tap.
        if (area.x != _lastAreaSize.x || area.y != _lastAreaSize.y) StartFlight();
        return;
    }
    // An open window holds back the next object, however long it stays open; closing it restarts
    // the delay.
    if (_window && _window->IsOpened()) return;
    // Until this tutorial step is done the timer brings nothing, and an object appears only
    // through a direct call to BonusShow or ShowBonusForTutorial.
    const bool unlocked = !_isStepFinished || _isStepFinished(TutorialSteps::UfoWindowFreeButtonTap1);
    if (unlocked && (now - _lastActiveTime).TotalSeconds() > _secondsToSpawn) BonusShow();
}

void FlyingBonusUfoHandler::BonusShow() {
    if (!_clock) return;
    // The 20 seconds include the fly-in, so about 18 remain once the object has reached its first
    // turning point.
    _timeWhenBonusDisappear = _clock->UtcNow().AddSeconds(_secondsBonusClickable);
    if (_audio) _audio->PlaySound(SoundId::BonusSpawned);
    StartFlight();
}

void FlyingBonusUfoHandler::ShowBonusForTutorial() {
    BonusShow();
    // Has to follow BonusShow, which sets the ordinary 20 seconds. With the maximum value the
    // expiry test in Update does not succeed, so the object stays until it is tapped or hidden by
    // a call.
    _timeWhenBonusDisappear = engine::DateTimeOffset::MaxValue();
}

void FlyingBonusUfoHandler::ResetSpawnTimer() {
    if (_clock) _lastActiveTime = _clock->UtcNow();
}

// ---------------------------------------------------------------- flight

engine::Vector2 FlyingBonusUfoHandler::AreaSize() const {
    return static_cast<const engine::RectTransform&>(GetGameObject()->GetTransform()).Size();
}

engine::Vector2 FlyingBonusUfoHandler::ObjectSize() const {
    return UfoObject ? static_cast<const engine::RectTransform&>(UfoObject->GetTransform()).Size() : engine::Vector2{};
}

// Writes one axis and reads back the other, so the sweep and the bob can run at once without
// overwriting each other.
void FlyingBonusUfoHandler::SetX(float x) {
    auto& rect = UiLayout::RectOf(*UfoObject);
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}

void FlyingBonusUfoHandler::SetY(float y) {
    auto& rect = UiLayout::RectOf(*UfoObject);
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
}

void FlyingBonusUfoHandler::Face(bool left) {
    _directionIsLeft = left;
    if (!UfoObject) return;
    const engine::Vector3 scale = UfoObject->GetTransform().LocalScale();
    // A positive x scale faces left and a negative one right. Taking the absolute value first
    // makes repeated calls for the same side harmless, where a plain sign flip would turn the
    // object round.
    UfoObject->GetTransform().SetLocalScale({left ? std::fabs(scale.x) : -std::fabs(scale.x), scale.y, scale.z});
}

void FlyingBonusUfoHandler::StopAnimations() {
    if (_horizontal.IsActive()) _horizontal.Kill();
    if (_vertical.IsActive()) _vertical.Kill();
    _isAnimationStarted = false;
}

void FlyingBonusUfoHandler::StartFlight() {
    if (!UfoObject) return;
    UfoObject->SetActive(true);
    // The old tweens must go first; on a restart they would otherwise keep writing the same
    // position as the new ones.
    StopAnimations();
    Face(true);
    // The band's edges in the object's anchor frame (its anchor is the band's centre).
    const engine::Vector2 area = AreaSize();
    const engine::Vector2 size = ObjectSize();
    // Remembered for the comparison in Update; without it the flight would start afresh on each
    // frame.
    _lastAreaSize = area;
    const float left = -area.x * 0.5f;
    const float right = area.x * 0.5f;
    const float bottom = -area.y * 0.5f;
    const float top = area.y * 0.5f;
    // In a band of 1080 by 300 with an object of 240 by 156, the flight starts at x = 540 + 240 =
    // 780, wholly outside the right edge, and bobs between y = -72 and y = 72, which keeps it
    // inside the band.
    SetX(right + size.x);
    SetY(bottom + size.y * 0.5f);

    auto& rect = UiLayout::RectOf(*UfoObject);
    engine::RectTransform* r = &rect;
    const auto getX = [r] { return r->AnchoredPosition().x; };
    const auto setX = [this](float x) { SetX(x); };
    _vertical = engine::Tweens::To<float>(
                    *UfoObject, [r] { return r->AnchoredPosition().y; }, [this](float y) { SetY(y); },
                    top - size.y * 0.5f, BobSeconds)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo);

    // Half a width in from each edge, the turning points are 420 and -420 in the same band, so the
    // object stays fully visible while it sweeps.
    const float near = right - size.x * 0.5f;
    const float far = left + size.x * 0.5f;
    engine::GameObject* ufo = UfoObject;
    _horizontal =
        engine::Tweens::To<float>(*ufo, getX, setX, near, FlyInSeconds)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([this, ufo, getX, setX, near, far] {
                // The sweep is built once the fly-in has ended, since the fly-in must not be part
                // of the endless loop. Each round goes from near to far, turns, comes back and
                // turns again, so it ends facing left as it began.
                engine::Sequence sweep = engine::Tweens::NewSequence(*ufo);
                sweep.AppendCallback([this, near] { SetX(near); })
                    .Append(
                        engine::Tweens::To<float>(*ufo, getX, setX, far, SweepSeconds).SetEase(engine::Ease::InOutSine))
                    .AppendCallback([this] { Face(!_directionIsLeft); })
                    .Append(engine::Tweens::To<float>(*ufo, getX, setX, near, SweepSeconds)
                                .SetEase(engine::Ease::InOutSine))
                    .AppendCallback([this] { Face(!_directionIsLeft); })
                    .SetLoops(-1);
                // The field now holds the sweep in place of the finished fly-in, so that BonusHide
                // and StopAnimations stop the motion that is really running.
                _horizontal = sweep;
            });
    _isAnimationStarted = true;
    _isActive = true;
}

void FlyingBonusUfoHandler::BonusHide() {
    // Lowered before the object has left, so a tap during the two seconds of flying away no longer
    // opens the window. The spawn delay counts from here as well.
    _isActive = false;
    ResetSpawnTimer();
    if (!UfoObject) return;
    // The bob is left running so the exit looks natural; it is stopped when the object is out of
    // sight.
    if (_horizontal.IsActive()) _horizontal.Kill();
    Face(true);
    // One full width past the left edge: -540 - 240 = -780 in a 1080 band.
    const float away = -AreaSize().x * 0.5f - ObjectSize().x;
    engine::RectTransform* r = &UiLayout::RectOf(*UfoObject);
    _horizontal =
        engine::Tweens::To<float>(
            *UfoObject, [r] { return r->AnchoredPosition().x; }, [this](float x) { SetX(x); }, away, FlyAwaySeconds)
            .SetEase(engine::Ease::InQuad)
            .OnComplete([this] {
                // Still gone: a new object may have started meanwhile.
                if (_isActive) return;
                UfoObject->SetActive(false);
                StopAnimations();
            });
}

void FlyingBonusUfoHandler::OnObjectClicked() {
    // Ignores a second tap and taps on an object already leaving, so one flight opens the window
    // at most once.
    if (!_isActive) return;
    if (UfoObject) UfoObject->SetActive(false);
    _isActive = false;
    // The delay starts here and again when the window closes; the later start is the one that
    // counts.
    ResetSpawnTimer();
    StopAnimations();
    if (_window) _window->OpenWindow();
}

}  // namespace game
