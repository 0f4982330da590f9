#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/DateTimeOffset.h"
#include "engine/core/Routine.h"
#include "engine/core/TimeSpan.h"

namespace engine {
class Clock;
class INotifications;
}  // namespace engine

namespace game {

class PlayerInfoController;
class SaveManager;

// Reminds the player, through the platform's local notifications, how much
// gold the creatures earned while the game was closed. Lives for the whole
// run (kept across scene loads): on its first frame it registers the channel
// and clears every reminder of an earlier run; each time the main scene has
// loaded, the game manager hands over the world (InitGameWorldState) and asks
// for the series of six reminders (CreateNotifications), whose amounts are
// the offline earnings the player would find at each moment.
//
// Set-up: persistentObject->AddComponent<NotificationManager>(notifications, clock, productName).
// Only the latest series is ever pending: scheduling cancels the one before,
// so a world change never leaves reminders with the amounts of a world left.
class NotificationManager : public engine::Component {
public:
    static constexpr std::string_view ChannelId = "Channel_1";
    static constexpr std::string_view ChannelName = "Basic Notifications";
    static constexpr std::string_view ChannelDesc = "Basic Notifications";
    static constexpr int ChannelImportance = 4;
    static constexpr std::string_view SmallIcon = "icon_0";
    static constexpr std::string_view LargeIcon = "icon_1";

    // Hours after the moment of scheduling: 4 h, 8 h, 1 day, 3, 7 and 14 days.
    static const std::array<engine::TimeSpan, 6>& ReminderOffsets();
    static std::string ReminderText(std::string_view moneyCount);

    NotificationManager(engine::INotifications& notifications, const engine::Clock& clock, std::string productName);

    void Init();
    bool IsInited() const { return _isInited; }
    void CancelAllNotifications();
    void DismissAllNotifications();

    void InitGameWorldState(PlayerInfoController& playerInfoController, SaveManager& saveManager);
    // The world is loading or has closed: its player state and save are let go
    // (they end with the world's scope) until the next InitGameWorldState.
    void SetGameWorldNotReady();
    bool GameWorldIsInited() const { return _gameWorldIsInited; }
    void CreateNotifications();
    void SheduleNotification(const std::string& moneyCount, const engine::DateTimeOffset& notificationTime);

protected:
    void Start() override;

private:
    engine::Routine ClearAtApplicationStart();

    engine::INotifications& _notifications;
    const engine::Clock& _clock;
    std::string _productName;
    PlayerInfoController* _playerInfoController = nullptr;
    SaveManager* _saveManager = nullptr;
    bool _gameWorldIsInited = false;
    bool _isInited = false;
};

}  // namespace game
