/*
 * Schedules a series of local reminders, each quoting the offline earnings calculated for the
 * moment it fires. The first frame runs Init and clears old notifications; cancelling and
 * dismissing do nothing until Init has set its flag. The world's player state and save arrive
 * through InitGameWorldState, and CreateNotifications reads both to price each reminder before
 * SheduleNotification passes it to the platform. SetGameWorldNotReady drops those borrowed
 * pointers, after which CreateNotifications returns without scheduling.
 */
#include "game/services/NotificationManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/platform/INotifications.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/SaveManager.h"

namespace game {

// Built on the first call and shared by reference afterwards. CreateNotifications schedules one
// reminder per entry, so the array's length is the length of the series.
const std::array<engine::TimeSpan, 6>& NotificationManager::ReminderOffsets() {
    static const std::array<engine::TimeSpan, 6> offsets = {
        engine::TimeSpan::FromHours(4), engine::TimeSpan::FromHours(8), engine::TimeSpan::FromHours(24),
        engine::TimeSpan::FromDays(3),  engine::TimeSpan::FromDays(7),  engine::TimeSpan::FromDays(14)};
    return offsets;
}

std::string NotificationManager::ReminderText(std::string_view moneyCount) {
    return "Your creatures brought you " + std::string(moneyCount) + " gold! 💰 Go get it! ♥ 🐉";
}

NotificationManager::NotificationManager(engine::INotifications& notifications, const engine::Clock& clock,
                                         std::string productName)
    : _notifications(notifications), _clock(clock), _productName(std::move(productName)) {}

void NotificationManager::Start() { StartRoutine(ClearAtApplicationStart()); }

engine::Routine NotificationManager::ClearAtApplicationStart() {
    // An Init made before the first frame is kept and the channel is not registered again; the
    // clearing below still runs.
    if (_isInited) {
        engine::Log::Warning("Trying to init notifications second time durng lifetime of application. Should not happen.");
    } else {
        Init();
    }
    while (!_isInited) co_await engine::NextFrame();
    // Must come after Init, since both calls are skipped while _isInited is false. Dismissing
    // removes reminders already displayed, cancelling removes those still to fire.
    DismissAllNotifications();
    CancelAllNotifications();
}

void NotificationManager::Init() {
    _notifications.RegisterChannel(
        {std::string(ChannelId), std::string(ChannelName), std::string(ChannelDesc), ChannelImportance});
    _isInited = true;
}

void NotificationManager::CancelAllNotifications() {
    if (_isInited) _notifications.CancelAllScheduled();
}

void NotificationManager::DismissAllNotifications() {
    if (_isInited) _notifications.DismissAllDisplayed();
}

// Neither object is owned. SetGameWorldNotReady has to be called before they are destroyed, or
// CreateNotifications would follow dangling pointers.
void NotificationManager::InitGameWorldState(PlayerInfoController& playerInfoController, SaveManager& saveManager) {
    _playerInfoController = &playerInfoController;
    _saveManager = &saveManager;
    _gameWorldIsInited = true;
}

void NotificationManager::SetGameWorldNotReady() {
    _playerInfoController = nullptr;
    _saveManager = nullptr;
    _gameWorldIsInited = false;
}

// The checks precede the cancel, so a call that returns early leaves the pending series untouched.
void NotificationManager::CreateNotifications() {
    if (!_gameWorldIsInited || !_playerInfoController || !_playerInfoController->IsInitialized()) return;
    const GameSaveDtoV2* save = _saveManager ? _saveManager->GetLatestSaveFile() : nullptr;
    if (!save) {
        engine::Log::Warning("Trying to create notifications when saveManager does not have a save file.");
        return;
    }
    if (!_playerInfoController->CanCalculateOfflineEarnings(save)) return;

    // The series of an earlier scene load (another world, or amounts that are
    // out of date) would otherwise fire next to this one.
    CancelAllNotifications();
    for (const engine::TimeSpan& offset : ReminderOffsets()) {
        const engine::DateTimeOffset now = _clock.LocalNow();
        const engine::DateTimeOffset target = now + offset;
        double seconds = 0.0;
        // The elapsed time passed in is the offset itself: scheduled at 10:00, the first reminder
        // fires at 14:00 and quotes four hours of earnings. The call also fills seconds, which is
        // not needed here.
        const BigInt amount = _playerInfoController->CalculateTotalOfflineEarnings(*save, target - now, seconds);
        SheduleNotification(amount.ToString(), target);
    }
}

void NotificationManager::SheduleNotification(const std::string& moneyCount,
                                              const engine::DateTimeOffset& notificationTime) {
    engine::Notification notification;
    // Has to be the id that Init registered.
    notification.channelId = std::string(ChannelId);
    notification.title = _productName;
    notification.text = ReminderText(moneyCount);
    notification.smallIcon = std::string(SmallIcon);
    notification.largeIcon = std::string(LargeIcon);
    notification.fireTime = notificationTime;
    _notifications.Schedule(std::move(notification));
}

}  // namespace game
