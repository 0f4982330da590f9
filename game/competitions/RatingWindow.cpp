/*
 * Drives the event schedule, its countdown and the payout of a finished event. Update() gathers
 * frame time and runs TimerStep() about once a second; each step works out the phase and target
 * from the local clock, writes the status to the settings, then updates the button and the info
 * window. The button's state is derived afresh from the stored reward flag, the stored end, the
 * level check and the status, so the settings are what carries an event across restarts. When an
 * event is over, EventEnded() takes the player out of the event world, and ShowRewardWindow()
 * later settles the result. Construct() has to come before StartTimer(), because without
 * collaborators the null checks turn most of the work into no-ops.
 */
#include "game/competitions/RatingWindow.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/content/Settings.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/ITermSource.h"
#include "game/competitions/BotsNamesAndScoreFiles.h"
#include "game/competitions/EventInfoWindow.h"
#include "game/competitions/EventRatingResult.h"
#include "game/competitions/IEventWorldLoader.h"
#include "game/competitions/RatingListWindow.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/SaveManager.h"

namespace game {

using engine::DateTimeOffset;
using engine::DayOfWeek;

namespace {

// Indexed by the numeric value of RatingStatus, so the order must follow that enum. The texts are
// what lies in the settings, and IsStarted() compares with "STARTED"; renaming one would orphan
// statuses already stored.
constexpr const char* StatusNames[] = {"NOT_STARTED", "STARTED", "ENDED"};

// Drops the time of day first, so hour 0 is the midnight that begins `day`: Monday at hour 0 is
// the end of Sunday.
DateTimeOffset AtTime(const DateTimeOffset& day, int hour) { return day.Date().AddHours(hour); }

}  // namespace

void RatingWindow::Construct(Collaborators parts, Views views) {
    _parts = parts;
    _views = views;
    if (_views.eventInfoWindow) {
        // The handler captures `this`, so the subscription is kept in a member, not dropped at the
        // end of this call.
        _eventStarted = _views.eventInfoWindow->onEventStartedButtonClicked.Subscribe([this] { SaveEventEndTime(); });
    }
}

// ---------------------------------------------------------------- schedule

RatingWindow::Event RatingWindow::EventStatus(const DateTimeOffset& localNow, std::optional<Event>* lastLogged) {
    const DayOfWeek day = localNow.DayOfWeek();
    // The hour matters on Tuesday and Friday alone. 16:00 itself already belongs to the event:
    // Friday 15:59 is closed, Friday 16:00 is fridayMonday.
    const bool afternoon = localNow.Hour() >= 16;
    Event phase = Event::closed;
    switch (day) {
        case DayOfWeek::Tuesday: phase = afternoon ? Event::tuesdayWednsday : Event::closed; break;
        case DayOfWeek::Wednesday:
        case DayOfWeek::Thursday: phase = Event::tuesdayWednsday; break;
        case DayOfWeek::Friday: phase = afternoon ? Event::fridayMonday : Event::closed; break;
        case DayOfWeek::Saturday:
        case DayOfWeek::Sunday: phase = Event::fridayMonday; break;
        case DayOfWeek::Monday: phase = Event::closed; break;
    }
    // Without `lastLogged` each call counts as a change. An empty optional differs from every
    // phase, so the first call of the timer logs too.
    const bool changed = !lastLogged || *lastLogged != phase;
    if (lastLogged) *lastLogged = phase;
    if (!changed) return phase;
    if (phase == Event::fridayMonday) {
        engine::Log::Info("Current time is within the range from Friday 16:00 to Monday midnight.");
    } else if (phase == Event::closed) {
        engine::Log::Info("Current time is outside both event windows.");
    }
    return phase;
}

DateTimeOffset RatingWindow::GetNextDayOfWeek(const DateTimeOffset& start, DayOfWeek day) {
    // Adding 7 before the remainder keeps a backward difference from going negative: Saturday to
    // Monday gives 2 days. The same day gives 0, so callers get `start`'s own day, not the one a
    // week later.
    const int ahead = (static_cast<int>(day) - static_cast<int>(start.DayOfWeek()) + 7) % 7;
    return start.AddDays(ahead);
}

DateTimeOffset RatingWindow::CountdownTarget(const DateTimeOffset& localNow, RatingStatus* status,
                                             std::optional<Event>* lastLogged) {
    switch (EventStatus(localNow, lastLogged)) {
        case Event::tuesdayWednsday:
            if (status) *status = RatingStatus::STARTED;
            // This phase covers Tuesday to Thursday, so Friday is one to three days ahead and the
            // midnight reached lies in the future.
            return AtTime(GetNextDayOfWeek(localNow, DayOfWeek::Friday), 0);
        case Event::fridayMonday:
            if (status) *status = RatingStatus::STARTED;
            return AtTime(GetNextDayOfWeek(localNow, DayOfWeek::Monday), 0);
        case Event::closed: break;
    }
    if (status) *status = RatingStatus::ENDED;
    // Closed on a Friday means before 16:00, so the next start is today.
    if (localNow.DayOfWeek() == DayOfWeek::Friday) return AtTime(localNow, 16);
    // What remains is Monday and Tuesday before 16:00. On Tuesday the day search returns today,
    // which is still right because 16:00 has not come yet.
    return AtTime(GetNextDayOfWeek(localNow, DayOfWeek::Tuesday), 16);
}

std::string RatingWindow::ConvertTime(double seconds) {
    // A target already passed gives a negative number, shown as zero. Fractions are cut, so 59.9
    // seconds reads "59s".
    const long long s = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    const long long days = s / 86400, hours = s % 86400 / 3600, minutes = s % 3600 / 60, rest = s % 60;
    // The two largest units are shown: 90000 seconds is 1 day and 1 hour, "01d 01h".
    if (s >= 86400) return fmt::format("{:02}d {:02}h", days, hours);
    if (s % 86400 >= 3600) return fmt::format("{:02}h {:02}m", hours, minutes);
    // The earlier returns leave less than an hour here, so this means under a minute; 60 seconds
    // falls through to "01m 00s".
    if (s % 3600 < 60) return fmt::format("{:02}s", rest);
    return fmt::format("{:02}m {:02}s", minutes, rest);
}

std::string RatingWindow::TimeWithSeconds(double seconds, const std::string& days) {
    const long long s = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    std::string text = s >= 86400 ? std::to_string(s / 86400) + days : std::string();
    // The space before the clock is there with or without days. With "d" as the word, 93784
    // seconds gives "1d 02:03:04".
    return text + fmt::format(" {:02}:{:02}:{:02}", s % 86400 / 3600, s % 3600 / 60, s % 60);
}

// ---------------------------------------------------------------- statuses

std::string RatingWindow::GetRatingStatus(const engine::Settings* settings) {
    return settings ? settings->GetString("ratingStatus", "NOT_STARTED") : std::string("NOT_STARTED");
}

void RatingWindow::SetRatingStatus(engine::Settings* settings, RatingStatus status) {
    if (settings) settings->SetString("ratingStatus", StatusNames[static_cast<int>(status)]);
}

void RatingWindow::SetRewardGrabbed(engine::Settings* settings, bool grabbed) {
    if (settings) settings->SetInt("rewardGrabbed", grabbed ? 1 : 0);
}

bool RatingWindow::RewardGrabbed() const {
    // A missing entry counts as taken, so a new player is not offered a reward. One is pending
    // only while a value other than 1 is stored.
    return !_parts.Settings || _parts.Settings->GetInt("rewardGrabbed", 1) == 1;
}

int RatingWindow::GetEventIndex(const engine::Settings* settings) {
    return settings ? settings->GetInt("EventIndex", 0) : 0;
}

void RatingWindow::NextEventSkins(engine::Settings* settings) {
    if (!settings) return;
    const int index = GetEventIndex(settings);
    // Cycles through 0 to 6: 5 becomes 6, and 6 goes back to 0.
    settings->SetInt("EventIndex", index < 6 ? index + 1 : 0);
}

bool RatingWindow::IsStarted() const { return GetRatingStatus(_parts.Settings) == "STARTED"; }

DateTimeOffset RatingWindow::LocalNow() const { return _parts.Clock ? _parts.Clock->LocalNow() : DateTimeOffset(); }

bool RatingWindow::InEventWorld() const {
    return _parts.PlayerInfo && _parts.PlayerInfo->GetCurrentGameEnvironment() == GameEnvironment::DragonsEvent;
}

// ---------------------------------------------------------------- the timer

DateTimeOffset RatingWindow::RefreshRatingDate() {
    const DateTimeOffset now = LocalNow();
    RatingStatus status = RatingStatus::ENDED;
    const DateTimeOffset target = CountdownTarget(now, &status, &_lastLoggedPhase);
    // While no event runs and the reward is pending this is reached on every refresh. That does no
    // harm: the status is written as ENDED again, and `_leaving` stops a second world load.
    if (status == RatingStatus::ENDED && !RewardGrabbed()) EventEnded();
    SetRatingStatus(_parts.Settings, status);
    const bool started = status == RatingStatus::STARTED;
    // The text is still that of the previous step; TimerStep() sends the new one once it has the
    // target.
    if (_views.ratingTableButton) _views.ratingTableButton->SetTimer(_buttonTimerText, _canStartEvent, started);
    return target;
}

void RatingWindow::SaveEventEndTime() {
    // The refresh has its own effects, on the status and possibly on ending an event, besides
    // returning the target. The format holds no offset, so LoadEventeTime() reads the text back
    // with the device's offset at that time.
    if (_parts.Settings) _parts.Settings->SetString("EventEndTime", RefreshRatingDate().Format(DateFormat));
}

DateTimeOffset RatingWindow::LoadEventeTime() const {
    const DateTimeOffset now = LocalNow();
    const std::string text = _parts.Settings ? _parts.Settings->GetString("EventEndTime", now.Format(DateFormat))
                                             : now.Format(DateFormat);
    // An empty entry gives the earliest date, so any present time is past the end.
    if (text.empty()) return DateTimeOffset::MinValue();
    const auto parsed = DateTimeOffset::ParseExact(text, DateFormat, now.Offset());
    if (!parsed) {
        // An end that cannot be read counts as passed: a pending reward can still be grabbed.
        engine::Log::Warning("The stored event end \"" + text + "\" cannot be read; the event counts as ended.");
        return DateTimeOffset::MinValue();
    }
    return *parsed;
}

RatingWindow::ButtonState RatingWindow::GetButtonState() const {
    // A waiting reward comes before the level check, so it can be grabbed even when the player
    // could not start an event, or while the next one already runs.
    if (!RewardGrabbed() && LocalNow() > LoadEventeTime()) return ButtonState::grab;
    if (!_canStartEvent) return ButtonState::soon;
    if (IsStarted()) return ButtonState::start;
    return ButtonState::timer;
}

void RatingWindow::EventEnded() {
    if (InEventWorld() && !_leaving) {
        // Stored before the world load starts, and only when the player is being moved out of the
        // event world.
        if (_parts.Settings) _parts.Settings->SetInt("NeedShowRewardWindow", 1);
        ExitFromEvent();
    }
    SetRatingStatus(_parts.Settings, RatingStatus::ENDED);
}

void RatingWindow::ExitFromEvent() {
    // Returning before `_leaving` is set lets a later refresh try again.
    if (!_parts.Loader) return;
    _leaving = true;
    const std::string last = _parts.Settings ? _parts.Settings->GetString("LastIsland", "") : std::string();
    // Any value but "Dragons", a missing one included, leads to Monsters.
    _parts.Loader->LoadWorld(last == "Dragons" ? GameEnvironment::Dragons : GameEnvironment::Monsters);
}

void RatingWindow::ShowRewardWindow() {
    // Stops a second call from crediting again. Missing settings also count as taken, so nothing
    // is paid that could not be marked as paid.
    if (RewardGrabbed()) {
        engine::Log::Warning("The event's reward has already been taken.");
        return;
    }
    // Everything is settled before anything is shown: the window is only the news.
    const int maxLevel = _parts.Settings ? _parts.Settings->GetInt("maxLevelOnEvent", 0) : 0;
    const int place = _parts.Random ? EventRatingResult::CalculateRatingPlace(maxLevel, *_parts.Random) : 999;
    const int reward = EventRatingResult::GetRewardAmountForRank(place);
    if (_parts.PlayerInfo && reward > 0) _parts.PlayerInfo->AddHardCurrency(reward, "");
    // Marked before the window and the button are touched, so GetButtonState() below can no longer
    // answer `grab`.
    SetRewardGrabbed(_parts.Settings, true);
    if (_parts.Settings) _parts.Settings->SetInt("NeedShowRewardWindow", 0);
    if (_parts.Bots) _parts.Bots->ResetScores();
    NextEventSkins(_parts.Settings);
    // The event world's reset saves the game, and with it the crystals just credited.
    if (_parts.Saves) _parts.Saves->ResetProgressOnEvent();
    if (_parts.Settings) _parts.Settings->Save();
    if (_views.resultWindow) _views.resultWindow->OpenWindowWithResult(place, reward);
    if (_views.ratingTableButton) _views.ratingTableButton->RefreshState(GetButtonState());
}

void RatingWindow::StartTimer() {
    const bool inEvent = InEventWorld();
    if (_views.exitEventButton) _views.exitEventButton->SetActive(inEvent);
    if (_views.ratingsTableButton) _views.ratingsTableButton->SetActive(inEvent);
    // Later calls refresh the two buttons and the bots' table but leave the running timer alone.
    // The first step runs at once, so the placeholder is replaced without a second's wait.
    if (!timerStarted) {
        engine::Log::Info("starting ratings timer");
        _buttonTimerText = "--:--:--";
        if (_views.eventInfoWindow) _views.eventInfoWindow->SetTimerText(_buttonTimerText);
        timerStarted = true;
        _sinceStep = 0.0f;
        TimerStep();
    }
    if (_parts.Bots) _parts.Bots->Table();
}

void RatingWindow::TimerStep() {
    if (!_firstStepDone) {
        _firstStepDone = true;
        // Ends an old event if none runs now. The check after it covers a new event already
        // running: with an end stored for Friday 00:00 and a start at Friday 17:00, the status is
        // STARTED, yet the old reward is pending. The refresh further down then writes STARTED
        // again.
        RefreshRatingDate();
        // An event that ended while the game was closed ends now.
        if (LocalNow() > LoadEventeTime() && !RewardGrabbed()) EventEnded();
    }
    // Strictly above the limit of 10, so level 11 is the first that qualifies. Set before the
    // refresh, which passes it to the button.
    _canStartEvent = _parts.PlayerInfo && _parts.PlayerInfo->MaxGameItemLevelReached() > MinLevelToStart;
    const DateTimeOffset target = RefreshRatingDate();
    ++timeTicks;
    const double seconds = (target - LocalNow()).TotalSeconds();
    _buttonTimerText = ConvertTime(seconds);
    const bool started = IsStarted();
    if (_views.ratingTableButton) _views.ratingTableButton->SetTimer(_buttonTimerText, _canStartEvent, started);
    const std::string days = _parts.Terms ? _parts.Terms->Translate("days", {}) : std::string("d");
    if (_views.eventInfoWindow) _views.eventInfoWindow->SetTimerText(TimeWithSeconds(seconds, days));
    if (_views.ratingTableButton) _views.ratingTableButton->RefreshState(GetButtonState());

    // The counter moves only in the event world, so scores are written after 60 steps spent there.
    if (InEventWorld() && ++_secondsSinceTableWrite >= SecondsBetweenTableWrites) {
        _secondsSinceTableWrite = 0;
        if (_parts.Bots) _parts.Bots->SaveScoresOnce();
    }
}

void RatingWindow::Update() {
    if (!timerStarted) return;
    _sinceStep += GetTime().DeltaTime();
    if (_sinceStep < static_cast<float>(refreshTimeIntervalSeconds)) return;
    // Subtracting keeps the remainder: a step at 1.3 seconds leaves 0.3 for the next. After a long
    // frame the owed steps run one per frame, while the countdown itself stays right because it is
    // read from the clock.
    _sinceStep -= static_cast<float>(refreshTimeIntervalSeconds);
    TimerStep();
}

// ---------------------------------------------------------------- the list

void RatingWindow::ShowRatingsTable() {
    if (_views.ratingList) _views.ratingList->OpenWindow();
}

void RatingWindow::CloseWindow() {
    if (_views.ratingList && _views.ratingList->IsOpened()) _views.ratingList->CloseWindow();
}

}  // namespace game
