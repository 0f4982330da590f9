#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/PosixFileSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileNotifications.h"
#include "engine/platform/MemoryNotifications.h"
#include "engine/testing/TempFolder.h"
#include "game/core/ConfigsManager.h"
#include "game/core/FolderTextSource.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/SaveManager.h"
#include "game/quests/QuestsManager.h"
#include "tests/game/services/ServicesTestDoubles.h"
#include "game/services/NotificationManager.h"

namespace game::testing {
namespace {

using engine::DateTimeOffset;
using engine::TimeSpan;

// LoadWorld switches the world by writing to value, and the save manager sees the change through
// this provider.
class ShownWorld final : public ICurrentGameEnvironmentProvider {
public:
    GameEnvironment CurrentGameEnvironment() const override { return value; }
    GameEnvironment value = GameEnvironment::Dragons;
};

// Stands for a player who has not completed any tutorial, so tutorial progress plays no part in
// these saves.
class NoFinishedTutorial final : public ICompletedTutorialListProvider {
public:
    std::vector<TutorialStepSaveEntryDto> GetCompletelyFinishedTutorialList() const override { return {}; }
};

// The device at 21:30 local time, five hours behind UTC, so that the first
// reminders fall on the next local day; a save manager over a fresh folder.
class NotificationsTest : public ::testing::Test {
protected:
    // 02:30 UTC on March 14 is 21:30 on March 13 at five hours behind, so a reminder four hours
    // later falls on 01:30 of March 14 locally.
    NotificationsTest()
        : clock(DateTimeOffset(2026, 3, 14, 2, 30, 0, TimeSpan::Zero()), TimeSpan::FromHours(-5)),
          folder(temp.Path()),
          store(clock) {
        saves = std::make_unique<SaveManager>(ShippedConfigs(), world, tutorial, &QuestsManager::AddQuestsToActive,
                                              clock, files, folder);
    }

    // The manager does its setup in the first frame, so the scene is ticked once before the
    // pointer is returned. The scene keeps the component; callers must not delete it.
    NotificationManager* StartManager(engine::INotifications& notifications) {
        auto* object = scene.CreateGameObject("Notifications");
        auto* manager = object->AddComponent<NotificationManager>(notifications, clock, "Sky Merge");
        scene.Tick(1.0f / 60.0f);
        return manager;
    }

    // The main scene of `shown` loads: the save is read, its board gets flying
    // creatures of the given levels, and the world's player state loads it.
    PlayerInfoController& LoadWorld(GameEnvironment shown, std::vector<int> flyingLevels) {
        // Set before the save entry is looked up: that lookup takes only the save, so the world
        // has to come from this provider.
        world.value = shown;
        // A second call within one test goes on with the save already in memory, so a world change
        // works on the same save.
        if (!saves->GetLatestSaveFile()) saves->LoadNow(nullptr);
        GameSaveDtoV2& save = *saves->GetLatestSaveFile();
        PlayerInfoSaveEntryDtoV2* entry = saves->GetCurrentGameEnvironmentDtoFromSaveFile(save);
        // Leaves exactly the given creatures on the board; an empty list gives a world that earns
        // nothing.
        entry->PlatformInfoDtos.clear();
        for (int level : flyingLevels) entry->PlatformInfoDtos.push_back({GameItemSaveEntryDto{level, true}});
        // Stamped with the current fake time, so the save does not look like one left behind long
        // ago.
        entry->SaveTime = clock.UtcNow();
        // Held by pointer so that references returned earlier stay valid when the vector grows for
        // a second world.
        players.push_back(std::make_unique<PlayerInfoController>(ShippedConfigs(), clock, random, shown));
        players.back()->LoadGameData(save);
        return *players.back();
    }

    // Asks the player state for the amount instead of fixing a number, so changes to the shipped
    // balance do not break the expected texts.
    std::string AmountAfter(PlayerInfoController& player, TimeSpan absence) {
        return player.GetOfflineEarnings(*saves->GetLatestSaveFile(), absence).ToString();
    }

    // The order matters: folder is initialized from temp and store from clock. The scene comes
    // last and is therefore destroyed first, while the clock, the store and the players still
    // exist.
    engine::testing::TempFolder temp;
    engine::PosixFileSystem files;
    engine::FakeClock clock;
    std::filesystem::path folder;
    engine::MemoryNotifications store;
    ShownWorld world;
    NoFinishedTutorial tutorial;
    std::unique_ptr<SaveManager> saves;
    engine::ScriptedRandom random;
    std::vector<std::unique_ptr<PlayerInfoController>> players;
    engine::Scene scene;
};

TEST_F(NotificationsTest, SixRemindersAtLocalTimesWithTheEarningsOfEachAbsence) {
    NotificationManager* manager = StartManager(store);
    PlayerInfoController& player = LoadWorld(GameEnvironment::Dragons, {3, 2, 2});
    manager->InitGameWorldState(player, *saves);
    manager->CreateNotifications();

    struct Expected {
        const char* fireTime;
        TimeSpan absence;
    };
    // Each absence is the gap between 21:30 on March 13 and the fire time: 8 hours gives 05:30 the
    // next morning, and 3 days gives 21:30 on March 16. The text must name the earnings for that
    // same gap.
    const std::vector<Expected> expected = {
        {"2026-03-14T01:30:00-05:00", TimeSpan::FromHours(4)}, {"2026-03-14T05:30:00-05:00", TimeSpan::FromHours(8)},
        {"2026-03-14T21:30:00-05:00", TimeSpan::FromDays(1)},  {"2026-03-16T21:30:00-05:00", TimeSpan::FromDays(3)},
        {"2026-03-20T21:30:00-05:00", TimeSpan::FromDays(7)},  {"2026-03-27T21:30:00-05:00", TimeSpan::FromDays(14)},
    };
    const auto scheduled = store.Scheduled();
    // Stops here on a wrong count, since the loop indexes both lists.
    ASSERT_EQ(scheduled.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].fireTime);
        EXPECT_EQ(scheduled[i].fireTime.ToIsoString(), expected[i].fireTime);
        EXPECT_EQ(scheduled[i].text, "Your creatures brought you " + AmountAfter(player, expected[i].absence) +
                                         " gold! 💰 Go get it! ♥ 🐉");
        EXPECT_EQ(scheduled[i].channelId, "Channel_1");
        EXPECT_EQ(scheduled[i].title, "Sky Merge");
        EXPECT_EQ(scheduled[i].smallIcon, "icon_0");
        EXPECT_EQ(scheduled[i].largeIcon, "icon_1");
    }
    // Longer absences pay more, so each reminder really carries its own amount.
    EXPECT_NE(scheduled.front().text, scheduled.back().text);
}

TEST_F(NotificationsTest, AWorldChangeLeavesOnlyTheNewWorldsSeriesPending) {
    NotificationManager* manager = StartManager(store);
    PlayerInfoController& dragons = LoadWorld(GameEnvironment::Dragons, {1});
    manager->InitGameWorldState(dragons, *saves);
    manager->CreateNotifications();
    // Copied now, because the next CreateNotifications replaces the series it comes from.
    const std::string dragonsFirst = store.Scheduled().front().text;

    PlayerInfoController& monsters = LoadWorld(GameEnvironment::Monsters, {4, 4, 3});
    manager->InitGameWorldState(monsters, *saves);
    manager->CreateNotifications();

    const auto scheduled = store.Scheduled();
    // Six and not twelve: scheduling for the new world also clears the pending series of the old
    // one.
    ASSERT_EQ(scheduled.size(), 6u);
    EXPECT_NE(scheduled.front().text, dragonsFirst);
    EXPECT_EQ(scheduled.front().text,
              NotificationManager::ReminderText(AmountAfter(monsters, TimeSpan::FromHours(4))));
}

// Between two worlds the manager holds nothing of the one that closed: a call to
// schedule then leaves the pending series alone.
TEST_F(NotificationsTest, AWorldNotReadyIsForgottenUntilTheNextIsHandedOver) {
    NotificationManager* manager = StartManager(store);
    PlayerInfoController& dragons = LoadWorld(GameEnvironment::Dragons, {2});
    manager->InitGameWorldState(dragons, *saves);
    manager->CreateNotifications();
    const auto pending = store.Scheduled();

    manager->SetGameWorldNotReady();
    EXPECT_FALSE(manager->GameWorldIsInited());
    manager->CreateNotifications();
    EXPECT_EQ(store.Scheduled().size(), pending.size());
    EXPECT_EQ(store.Scheduled().front().text, pending.front().text);

    PlayerInfoController& monsters = LoadWorld(GameEnvironment::Monsters, {5});
    manager->InitGameWorldState(monsters, *saves);
    EXPECT_TRUE(manager->GameWorldIsInited());
}

TEST_F(NotificationsTest, TheFirstFrameRegistersTheChannelAndClearsTheLastRunsReminders) {
    // Uses the manager's own channel id with another name and importance, so the test can tell an
    // updated channel from an added one.
    store.RegisterChannel({"Channel_1", "old", "old", 2});
    // Two days ahead, so the reminder is still pending when the manager starts and an empty store
    // means that it was cancelled.
    store.Schedule({0, "Channel_1", "t", "from the last run", "", "", clock.LocalNow().AddDays(2)});
    NotificationManager* manager = StartManager(store);

    EXPECT_TRUE(manager->IsInited());
    EXPECT_TRUE(store.Scheduled().empty());
    ASSERT_EQ(store.Channels().size(), 1u);
    EXPECT_EQ(store.Channels()[0], (engine::NotificationChannel{"Channel_1", "Basic Notifications", "Basic Notifications", 4}));
}

// No earnings is a normal state and sends nothing, while a save manager without a save also logs a
// warning.
TEST_F(NotificationsTest, NothingIsScheduledWithoutEarningsOrWithoutASave) {
    NotificationManager* manager = StartManager(store);
    PlayerInfoController& idle = LoadWorld(GameEnvironment::Dragons, {});
    manager->InitGameWorldState(idle, *saves);
    manager->CreateNotifications();
    EXPECT_TRUE(store.Scheduled().empty());

    engine::LogCapture logs;
    // Works on the same folder, but LoadNow is never called on it, so it holds no save.
    SaveManager unloaded(ShippedConfigs(), world, tutorial, &QuestsManager::AddQuestsToActive, clock, files, folder);
    manager->InitGameWorldState(idle, unloaded);
    manager->CreateNotifications();
    EXPECT_TRUE(store.Scheduled().empty());
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning,
                              "Trying to create notifications when saveManager does not have a save file."));
}

TEST_F(NotificationsTest, ADamagedNotificationsFileIsLoggedAndTheRemindersAreStillKept) {
    const auto file = folder / "notifications.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // service opens the file.
    std::ofstream(file) << "{ damaged";
    // Starts before the service is built, so errors logged during its construction count too.
    engine::LogCapture logs;
    engine::FileNotifications notifications(file, clock, files);
    NotificationManager* manager = StartManager(notifications);
    PlayerInfoController& player = LoadWorld(GameEnvironment::Dragons, {2});
    manager->InitGameWorldState(player, *saves);
    manager->CreateNotifications();

    EXPECT_GE(logs.Count(engine::LogLevel::Error), 1);
    // A second service on the same path reads what the first one wrote; finding six reminders
    // shows that the damaged content was replaced by a readable file.
    engine::FileNotifications reread(file, clock, files);
    EXPECT_EQ(reread.Scheduled().size(), 6u);
}

}  // namespace
}  // namespace game::testing
