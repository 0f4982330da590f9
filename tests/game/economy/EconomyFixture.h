/*
 * Runs the economy controller on a fake clock, scripted random numbers and fixture configs, with
 * its collaborators replaced by recorders. The helpers chain: QuietSave builds a neutral save,
 * Entry picks one world's part of it for changes, and Load hands it to the controller and clears
 * the journal. What the test does next is then read from that journal, where the controller's
 * events and several of the fakes write into the same list of lines.
 */
#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/ConfigsManager.h"
#include "game/core/FolderTextSource.h"
#include "game/economy/PlayerInfoController.h"
#include "tests/game/economy/EconomyTestDoubles.h"
#include "tests/game/testing/GameTestWorld.h"

namespace game::testing {

// The text source is a local that dies on return, so Create has to finish reading from it; the
// manager must not hold on to it.
inline std::unique_ptr<ConfigsManager> LoadConfigsFrom(const std::string& folder) {
    FolderTextSource source(folder);
    return ConfigsManager::Create(source);
}

// A small, hand-made configuration (fixtures/): level 1 costs 100, level 2
// 10000; income upgrades 1.5 and 2 for 1 and 10; discounts 0.9 and 0.8 for 1
// and 5; offline brackets below 1, 3, 24 and 50 hours at 0.5, 0.3, 0.1 and
// 0.05; player levels 1 to 5 needing 10 x level experience (cap 50).
inline const ConfigsManager& FixtureConfigs() {
    // Loaded on the first call and shared by later ones in the same process. The static keeps
    // ownership, and callers get a const reference, so one test can't alter the configuration for
    // the next.
    static std::unique_ptr<ConfigsManager> configs = LoadConfigsFrom(std::string(TEST_SOURCE_DIR) + "/fixtures");
    return *configs;
}

// A fixed noon at zero offset, so results don't depend on when the tests run. Three hours later,
// the offset used below, is 15:00 on the same date, well away from midnight.
inline engine::DateTimeOffset TestNow() { return engine::DateTimeOffset(2024, 3, 10, 12, 0, 0, engine::TimeSpan::Zero()); }

inline GameTestWorld::Options EconomyWorldOptions() {
    GameTestWorld::Options options;
    options.Now = TestNow();
    options.Offset = engine::TimeSpan::FromHours(3);
    options.ConfigFolder = std::string(TEST_SOURCE_DIR) + "/fixtures";
    return options;
}

// The controller with every collaborator faked and every event written into
// the world's journal, so that tests can assert what happened and in which order.
class EconomyTest : public ::testing::Test {
protected:
    explicit EconomyTest(GameEnvironment currentWorld = GameEnvironment::Dragons)
        : world(EconomyWorldOptions()),
          journal(world.journal.Lines()),
          clock(world.clock),
          random(world.random),
          board(journal), mainScreen(journal), audio(journal), windows(journal), tutorial(journal),
          player(world.Configs(), clock, random, currentWorld, &onNeedToSave) {
        // Construct runs before the Watch calls, so events raised while wiring the collaborators
        // leave no line. The text given to Watch names the event in the journal, so changing a
        // label breaks the tests that compare it. onNeedToSave isn't watched here.
        player.Construct({&board, &mainScreen, &audio, &windows, &tutorial, &bots, &skins});
        auto& events = world.journal;
        events.Watch(player.OnMoneyChanged, "money");
        events.Watch(player.OnTier2CurrencyChanged, "tier2");
        events.Watch(player.OnHardCurrencyChanged, "hard");
        events.Watch(player.OnHardCurrencyRecieved, "hard received");
        events.Watch(player.OnHardCurrencySpent, "hard spent");
        events.Watch(player.OnExperienceChanged, "experience");
        events.Watch(player.OnLevelUp, "level up");
        events.Watch(player.OnMaxGameItemLevelReachedChanged, "best");
        events.Watch(player.OnGameItemMerged, "merged");
        events.Watch(player.OnPlayerInfoInitialized, "initialized");
        events.Watch(player.OnIncomeUpgradeChanged, "income upgrade");
        events.Watch(player.OnShopDiscountUpgradeChanged, "discount");
        events.Watch(player.OnGameItemPriceChanged, "price");
        events.Watch(player.OnNewGameItemBought, "bought");
        events.Watch(player.OnIncomeChanged, "income");
        events.Watch(player.OnSpeedBoostStatusChanged, "speed boost");
        events.Watch(player.OnSpeedBoostTimeAdded, "speed boost time added");
        events.Watch(player.OnIncomeBoostStatusChanged, "income boost");
        events.Watch(player.OnSpinAttemptsChanged, "spins");
        events.Watch(player.OnOfflineEarningsWindowShow, "offline window");
        events.Watch(player.OnOpenedCrossPromoWindowChanged, "cross promo");
    }

    void Note(const std::string& line) { world.journal.Note(line); }

    // A world entry that gives nothing at load: no creature on the board and the
    // daily gift already taken for today.
    GameSaveDtoV2 QuietSave(const std::string& money = "0", int hardCurrency = 0, const std::string& tier2 = "0") {
        GameSaveDtoV2 save;
        save.SaveDataVersion = 19;
        auto& global = save.GlobalPlayerInfoSaveEntryDto;
        global.HardCurrency = hardCurrency;
        global.NextPremiumDailyRewardAvailableTime = clock.LocalNow().AddDays(1);
        // The same amounts go into all four worlds, so a test may start in whichever it passes to
        // the constructor. The loop variable hides the fixture's own world member inside this
        // block.
        for (auto world : {GameEnvironment::Dragons, GameEnvironment::Monsters, GameEnvironment::BabyDragons,
                           GameEnvironment::DragonsEvent}) {
            PlayerInfoSaveEntryDtoV2 entry;
            entry.GameEnvironment = world;
            entry.Money = BigInt(std::string_view(money));
            entry.Tier2Currency = BigInt(std::string_view(tier2));
            entry.MaxGameItemLevelReached = 1;
            // Equal to the present, so no time away has built up when Load follows at once. If a
            // test moves the clock two hours between QuietSave and Load, the save is two hours
            // old.
            entry.SaveTime = clock.UtcNow();
            // The earliest possible time is already past, so none of the three attempts is
            // waiting.
            entry.SpinAttemptsAvailabilityTimes = {engine::DateTimeOffset::MinValue(), engine::DateTimeOffset::MinValue(),
                                                   engine::DateTimeOffset::MinValue()};
            global.PlayerInfoSaveEntrysList.push_back(entry);
        }
        return save;
    }

    // Returns a reference into the given save, so edits made before Load reach the controller, and
    // the save must outlive the reference. A world without an entry throws, which fails the test
    // at once instead of changing nothing.
    PlayerInfoSaveEntryDtoV2& Entry(GameSaveDtoV2& save, GameEnvironment world = GameEnvironment::Dragons) {
        for (auto& e : save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList)
            if (e.GameEnvironment == world) return e;
        throw std::logic_error("no entry");
    }

    // Loads, then forgets what loading wrote into the journal.
    void Load(GameSaveDtoV2& save) {
        // Clearing has to follow loading. Only the lists below are emptied: window offers, bot
        // scores, bonus boxes and the animation count keep what loading added to them.
        player.LoadGameData(save);
        journal.clear();
        board.Spawns.clear();
        audio.Sounds.clear();
        mainScreen.Warnings.clear();
    }

    // Members are built in this order whatever the initializer list says. The world comes first
    // because the three references point into it, the fakes need the journal, and the player needs
    // the clock, random source and save event; destruction runs in reverse, so the player goes
    // before what it uses.
    GameTestWorld world;
    Journal& journal;
    engine::FakeClock& clock;
    engine::ScriptedRandom& random;
    engine::Event<GameSaveDtoV2&> onNeedToSave;
    FakeBoard board;
    FakeMainScreen mainScreen;
    RecordingAudio audio;
    FakeWindows windows;
    FakeTutorial tutorial;
    FakeEventBots bots;
    FakeSkins skins;
    PlayerInfoController player;
    // Built after the player's constructor but before the fixture's constructor body, so it
    // already exists when Construct is called.
    engine::LogCapture logs;
};

}  // namespace game::testing
