#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/DateTimeOffset.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/core/TutorialSteps.h"

namespace engine {
class Clock;
class GameObject;
}  // namespace engine

namespace game {

class FlyingBonusUfoWindow;
class IAudioPlayer;
struct Theme;

// Sends the flying bonus across the screen from time to time: 90 seconds after
// the last one left (or after its window closed) a new one flies in from the
// right and sweeps back and forth, bobbing, for 20 seconds; a tap opens the
// reward window, otherwise it flies off to the left. Its own rectangle is the
// band the object flies in. Nothing is saved: a new scene waits 90 seconds.
class FlyingBonusUfoHandler : public engine::Component {
public:
    static constexpr int _secondsToSpawn = 90;
    static constexpr int _secondsBonusClickable = 20;

    using IsStepFinished = std::function<bool(TutorialSteps)>;

    // Builds the band with the hidden object under `layer` (the stretched layer over the board).
    static FlyingBonusUfoHandler* Build(engine::GameObject& layer, const Theme& theme);

    // audio may be null; isStepFinished empty counts every step as done.
    void Construct(engine::Clock& clock, FlyingBonusUfoWindow& window, IAudioPlayer* audio,
                   IsStepFinished isStepFinished);

    void OnObjectClicked();
    void BonusShow();
    void BonusHide();
    void ShowBonusForTutorial();
    void ResetSpawnTimer();

    bool IsActive() const { return _isActive; }
    bool DirectionIsLeft() const { return _directionIsLeft; }
    engine::DateTimeOffset TimeWhenBonusDisappear() const { return _timeWhenBonusDisappear; }

    engine::GameObject* UfoObject = nullptr;

protected:
    void Update() override;

private:
    void StartFlight();
    void StopAnimations();
    void Face(bool left);
    engine::Vector2 AreaSize() const;
    engine::Vector2 ObjectSize() const;
    void SetX(float x);
    void SetY(float y);

    engine::Clock* _clock = nullptr;
    FlyingBonusUfoWindow* _window = nullptr;
    IAudioPlayer* _audio = nullptr;
    IsStepFinished _isStepFinished;
    engine::Subscription _windowClosed;

    bool _isActive = false;
    engine::DateTimeOffset _lastActiveTime;
    engine::DateTimeOffset _timeWhenBonusDisappear;
    bool _directionIsLeft = true;
    bool _isAnimationStarted = false;
    engine::Tween _horizontal;
    engine::Tween _vertical;
    engine::Vector2 _lastAreaSize;
};

}  // namespace game
