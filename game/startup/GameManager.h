#pragma once
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/DateTimeOffset.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "game/persistence/GameSaveDtoV2.h"
#include "game/startup/SaveSchedule.h"
#include "game/tutorial/IGameLoadState.h"

namespace engine {
class Clock;
class DisplaySettings;
class EventSystem;
}  // namespace engine

namespace game {

class ConfigsManager;
class LoadingScreenSplashHandler;
class PlayerInfoController;
class SaveManager;
struct ApplicationEvents;

// Starts a loaded world and then drives it: waits for the configuration,
// loads the save into every service in a fixed order, hides the loading
// screen; then each frame steps the services, pays the earnings of a
// suspension gap, autosaves, saves on pause, focus loss and quit, and raises
// the idle-tips events after 5 s without input.
//
// The services of the world come in as collaborators; those whose module is
// not in the game yet are empty hooks and are skipped, never a crash.
class GameManager : public engine::Component, public IGameLoadState {
public:
    static constexpr float InactiveTimeToShowTips = 5.0f;
    static constexpr int _secondsBetweenAutoSaves = SaveSchedule::SecondsBetweenAutoSaves;
    // A frame gap longer than this was a suspension: it pays offline earnings.
    static constexpr double SuspensionGapSeconds = 10.0;

    using SaveStep = std::function<void(GameSaveDtoV2&)>;
    using Step = std::function<void()>;

    // The loading order of a save, each step optional.
    struct LoadSteps {
        SaveStep tutorial;
        SaveStep playerInfo;
        SaveStep board;
        SaveStep audio;
        Step tournament;  // from its own file
        SaveStep dailyRewards;
        SaveStep freeGold;
        SaveStep speedBoost;
        Step notificationsReady;
    };
    // Once per frame after loading, in this order.
    struct FrameSteps {
        Step quests;
        Step playerInfo;
        Step board;
    };

    struct Collaborators {
        const engine::Clock* clock = nullptr;
        ConfigsManager* configs = nullptr;
        SaveManager* saveManager = nullptr;
        PlayerInfoController* playerInfo = nullptr;
        LoadingScreenSplashHandler* loadingScreen = nullptr;
        engine::DisplaySettings* display = nullptr;
        // What the start sequence sets on the display.
        int targetFrameRate = 60;
        engine::EventSystem* events = nullptr;
        ApplicationEvents* application = nullptr;
        LoadSteps load;
        FrameSteps frame;
        // Start sequence hooks.
        Step initAtlases;
        Step beforeFirstFrame;    // analytics learns the player
        Step notWorldReady;       // notifications: the world is not ready yet
        Step openShopWindow;      // opened once so that it builds its panels
        std::function<bool()> shopWindowOpenedBefore;
        Step closeShopWindow;
        Step scheduleNotifications;
        // Whether a popup window covers the screen (no tips then).
        std::function<bool()> isAnyPopupOpen;
        // Back: closes the window in front (the side menu is one); false when none was open.
        std::function<bool()> closeTopmostWindow;
        // Set when the world's configuration could not be read: the start
        // sequence stops there and reports it instead of waiting for ever.
        Step reportContentFailure;
    };

    GameManager();
    void Construct(Collaborators collaborators);

    // True once the start sequence has finished.
    bool IsGameLoaded() const override { return _isGameLoaded; }
    bool ShowTips() const { return _showTips; }
    void SetShowTips(bool value);
    engine::Event<> OnShowTipsStart;
    engine::Event<> OnShowTipsStop;

    // Save unless the last save is less than 3 s old (a clock set back counts as long ago).
    void SaveNow();
    // The save manager's callback: every service reads its part, in order.
    void LoadGameData(GameSaveDtoV2& gameSaveDto);

    // The app's life cycle; each saves once the game is loaded.
    void OnApplicationPause(bool pause);
    void OnApplicationFocus(bool focus);
    void OnApplicationQuit();
    // Closes the window in front; on the bare main screen asks the app to end.
    void OnBackPressed();

    engine::DateTimeOffset LastSaveTime() const { return _schedule.LastSaveTime(); }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine StartSequence();
    engine::DateTimeOffset Now() const;
    void Save(SaveSchedule::Reason reason);
    void UpdateTips();

    Collaborators _c;
    engine::DateTimeOffset _lastFrameTime;
    SaveSchedule _schedule;
    double _lastActionGameTime = 0.0;
    bool _isGameLoaded = false;
    bool _showTips = false;
    bool _inputThisFrame = false;
    engine::Subscription _pointerSubscription;
    engine::Subscription _pauseSubscription;
    engine::Subscription _focusSubscription;
    engine::Subscription _quitSubscription;
    engine::Subscription _keySubscription;
    engine::Subscription _backSubscription;
};

}  // namespace game
