#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTimeOffset.h"
#include "engine/core/DayOfWeek.h"
#include "engine/core/Subscription.h"
#include "game/competitions/RatingTableButton.h"

namespace engine {
class Clock;
class GameObject;
class ITermSource;
class Random;
class Settings;
}  // namespace engine

namespace game {

class BotsNamesAndScoreFiles;
class EventInfoWindow;
class EventRatingResult;
class IEventWorldLoader;
class PlayerInfoController;
class RatingListWindow;
class SaveManager;

// The weekend event's schedule and statuses, in every world. Two events a
// week on the device's local clock: Tuesday 16:00 to Friday 00:00 and Friday
// 16:00 to Monday 00:00. A one-second timer counts down to the running event's
// end or to the next start, keeps the event button's state, and sends a player
// who is still in the event world when it ends back to the island they came
// from. The statuses live in the stored settings, so they survive restarts.
//
// Grabbing the result settles it at once: the place and the crystals are
// worked out and credited, the reward is marked taken, the event world and the
// bots are reset and everything is written, and only then does the result
// window open, for display. A game killed with that window open has its
// crystals and starts the next event fresh.
class RatingWindow : public engine::Component {
public:
    enum class RatingStatus { NOT_STARTED = 0, STARTED = 1, ENDED = 2 };
    enum class Event { closed = 0, fridayMonday = 1, tuesdayWednsday = 2 };
    using ButtonState = RatingTableButton::ButtonState;

    static constexpr int refreshTimeIntervalSeconds = 1;
    static constexpr int SecondsBetweenTableWrites = 60;
    static constexpr int MinLevelToStart = 10;  // the world's best creature must be above it
    static constexpr const char* DateFormat = "yyyy-MM-dd HH:mm:ss";

    struct Collaborators {
        engine::Settings* Settings = nullptr;
        const engine::Clock* Clock = nullptr;
        engine::Random* Random = nullptr;
        PlayerInfoController* PlayerInfo = nullptr;
        SaveManager* Saves = nullptr;
        IEventWorldLoader* Loader = nullptr;
        BotsNamesAndScoreFiles* Bots = nullptr;
        const engine::ITermSource* Terms = nullptr;  // "days"
    };
    struct Views {
        RatingTableButton* ratingTableButton = nullptr;
        EventInfoWindow* eventInfoWindow = nullptr;
        EventRatingResult* resultWindow = nullptr;
        RatingListWindow* ratingList = nullptr;
        engine::GameObject* exitEventButton = nullptr;
        engine::GameObject* ratingsTableButton = nullptr;
    };
    void Construct(Collaborators parts, Views views);

    // ---- The schedule, on a local date-time ----
    // Logs which event runs; with `lastLogged`, only when that changed (the timer asks every second).
    static Event EventStatus(const engine::DateTimeOffset& localNow, std::optional<Event>* lastLogged = nullptr);
    static engine::DateTimeOffset GetNextDayOfWeek(const engine::DateTimeOffset& start, engine::DayOfWeek day);
    // The countdown's end at `localNow` (the running event's end, or the next start) and the status it implies.
    static engine::DateTimeOffset CountdownTarget(const engine::DateTimeOffset& localNow, RatingStatus* status,
                                                  std::optional<Event>* lastLogged = nullptr);
    // "01d 12h", "06h 00m", "05m 30s", "30s".
    static std::string ConvertTime(double seconds);
    // "1d 12:00:00" (with the translation of "days"), " 01:00:00" below a day.
    static std::string TimeWithSeconds(double seconds, const std::string& days);

    // ---- Statuses in the stored settings ----
    static std::string GetRatingStatus(const engine::Settings* settings);
    static void SetRatingStatus(engine::Settings* settings, RatingStatus status);
    static void SetRewardGrabbed(engine::Settings* settings, bool grabbed);
    static int GetEventIndex(const engine::Settings* settings);
    static void NextEventSkins(engine::Settings* settings);
    bool RewardGrabbed() const;

    // Once per scene, when the player state is ready: prepares the buttons and starts the timer.
    void StartTimer();
    bool IsTimerStarted() const { return timerStarted; }
    // One step of the timer (the first one also ends an event that ended while the game was closed).
    void TimerStep();

    engine::DateTimeOffset RefreshRatingDate();
    ButtonState GetButtonState() const;
    void SaveEventEndTime();
    engine::DateTimeOffset LoadEventeTime() const;
    void EventEnded();
    void ExitFromEvent();
    void ShowRewardWindow();
    bool CanStartEvent() const { return _canStartEvent; }
    bool IsStarted() const;

    // The rating list of the event world.
    void ShowRatingsTable();
    void CloseWindow();

    // Holds a subscription (its buttons' taps) for the component's life.
    void Keep(engine::Subscription subscription) { _kept.push_back(std::move(subscription)); }

    const std::string& ButtonTimerText() const { return _buttonTimerText; }
    int TimeTicks() const { return timeTicks; }

protected:
    void Update() override;

private:
    engine::DateTimeOffset LocalNow() const;
    bool InEventWorld() const;

    Collaborators _parts;
    Views _views;
    bool timerStarted = false;
    bool _firstStepDone = false;
    std::optional<Event> _lastLoggedPhase;
    int timeTicks = 0;
    int _secondsSinceTableWrite = 0;
    float _sinceStep = 0.0f;
    bool _canStartEvent = false;
    std::string _buttonTimerText;
    bool _leaving = false;
    engine::Subscription _eventStarted;
    std::vector<engine::Subscription> _kept;
};

}  // namespace game
