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

namespace game::testing {

inline std::unique_ptr<ConfigsManager> LoadConfigsFrom(const std::string& folder) {
    FolderTextSource source(folder);
    return ConfigsManager::Create(source);
}

// A small, hand-made configuration (fixtures/): level 1 costs 100, level 2
// 10000; income upgrades 1.5 and 2 for 1 and 10; discounts 0.9 and 0.8 for 1
// and 5; offline brackets below 1, 3, 24 and 50 hours at 0.5, 0.3, 0.1 and
// 0.05; player levels 1 to 5 needing 10 x level experience (cap 50).
inline const ConfigsManager& FixtureConfigs() {
    static std::unique_ptr<ConfigsManager> configs = LoadConfigsFrom(std::string(TEST_SOURCE_DIR) + "/fixtures");
    return *configs;
}

inline engine::DateTimeOffset TestNow() { return engine::DateTimeOffset(2024, 3, 10, 12, 0, 0, engine::TimeSpan::Zero()); }

// The controller with every collaborator faked and every event written into
// the journal, so that tests can assert what happened and in which order.
class EconomyTest : public ::testing::Test {
protected:
    explicit EconomyTest(GameEnvironment world = GameEnvironment::Dragons)
        : clock(TestNow(), engine::TimeSpan::FromHours(3)),
          board(journal), mainScreen(journal), audio(journal), windows(journal), tutorial(journal),
          player(FixtureConfigs(), clock, random, world, &onNeedToSave) {
        player.Construct({&board, &mainScreen, &audio, &windows, &tutorial, &bots, &skins});
        subs.push_back(player.OnMoneyChanged.Subscribe([this](const BigInt& m) { Note("money " + m.ToString()); }));
        subs.push_back(player.OnTier2CurrencyChanged.Subscribe([this](const BigInt& m) { Note("tier2 " + m.ToString()); }));
        subs.push_back(player.OnHardCurrencyChanged.Subscribe([this](int v) { Note(fmt::format("hard {}", v)); }));
        subs.push_back(player.OnHardCurrencyRecieved.Subscribe(
            [this](int v, const std::string& s) { Note(fmt::format("hard received {} {}", v, s)); }));
        subs.push_back(player.OnHardCurrencySpent.Subscribe(
            [this](int v, const std::string& s) { Note(fmt::format("hard spent {} {}", v, s)); }));
        subs.push_back(player.OnExperienceChanged.Subscribe([this] { Note("experience"); }));
        subs.push_back(player.OnLevelUp.Subscribe([this](int l) { Note(fmt::format("level up {}", l)); }));
        subs.push_back(player.OnMaxGameItemLevelReachedChanged.Subscribe([this](int l) { Note(fmt::format("best {}", l)); }));
        subs.push_back(player.OnGameItemMerged.Subscribe(
            [this](IGameItemInfo& i) { Note(fmt::format("merged {}", i.GetLevel())); }));
        subs.push_back(player.OnPlayerInfoInitialized.Subscribe([this] { Note("initialized"); }));
        subs.push_back(player.OnIncomeUpgradeChanged.Subscribe([this](float m) { Note(fmt::format("income upgrade {}", m)); }));
        subs.push_back(player.OnShopDiscountUpgradeChanged.Subscribe([this](float m) { Note(fmt::format("discount {}", m)); }));
        subs.push_back(player.OnGameItemPriceChanged.Subscribe(
            [this](int l, const BigInt& p) { Note(fmt::format("price {} {}", l, p.ToString())); }));
        subs.push_back(player.OnNewGameItemBought.Subscribe([this] { Note("bought"); }));
        subs.push_back(player.OnIncomeChanged.Subscribe([this](const BigInt& i) { Note("income " + i.ToString()); }));
        subs.push_back(player.OnSpeedBoostStatusChanged.Subscribe(
            [this](float m, bool on) { Note(fmt::format("speed boost {} {}", m, on)); }));
        subs.push_back(player.OnSpeedBoostTimeAdded.Subscribe([this] { Note("speed boost time added"); }));
        subs.push_back(player.OnIncomeBoostStatusChanged.Subscribe([this](bool on) { Note(fmt::format("income boost {}", on)); }));
        subs.push_back(player.OnSpinAttemptsChanged.Subscribe([this](int n) { Note(fmt::format("spins {}", n)); }));
        subs.push_back(player.OnOfflineEarningsWindowShow.Subscribe(
            [this](const BigInt& a) { Note("offline window " + a.ToString()); }));
        subs.push_back(player.OnOpenedCrossPromoWindowChanged.Subscribe([this] { Note("cross promo"); }));
    }

    void Note(const std::string& line) { journal.push_back(line); }

    // A world entry that gives nothing at load: no creature on the board and the
    // daily gift already taken for today.
    GameSaveDtoV2 QuietSave(const std::string& money = "0", int hardCurrency = 0, const std::string& tier2 = "0") {
        GameSaveDtoV2 save;
        save.SaveDataVersion = 19;
        auto& global = save.GlobalPlayerInfoSaveEntryDto;
        global.HardCurrency = hardCurrency;
        global.NextPremiumDailyRewardAvailableTime = clock.LocalNow().AddDays(1);
        for (auto world : {GameEnvironment::Dragons, GameEnvironment::Monsters, GameEnvironment::BabyDragons,
                           GameEnvironment::DragonsEvent}) {
            PlayerInfoSaveEntryDtoV2 entry;
            entry.GameEnvironment = world;
            entry.Money = BigInt(std::string_view(money));
            entry.Tier2Currency = BigInt(std::string_view(tier2));
            entry.MaxGameItemLevelReached = 1;
            entry.SaveTime = clock.UtcNow();
            entry.SpinAttemptsAvailabilityTimes = {engine::DateTimeOffset::MinValue(), engine::DateTimeOffset::MinValue(),
                                                   engine::DateTimeOffset::MinValue()};
            global.PlayerInfoSaveEntrysList.push_back(entry);
        }
        return save;
    }

    PlayerInfoSaveEntryDtoV2& Entry(GameSaveDtoV2& save, GameEnvironment world = GameEnvironment::Dragons) {
        for (auto& e : save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList)
            if (e.GameEnvironment == world) return e;
        throw std::logic_error("no entry");
    }

    // Loads, then forgets what loading wrote into the journal.
    void Load(GameSaveDtoV2& save) {
        player.LoadGameData(save);
        journal.clear();
        board.Spawns.clear();
        audio.Sounds.clear();
        mainScreen.Warnings.clear();
    }

    Journal journal;
    engine::FakeClock clock;
    engine::ScriptedRandom random;
    engine::Event<GameSaveDtoV2&> onNeedToSave;
    FakeBoard board;
    FakeMainScreen mainScreen;
    FakeAudio audio;
    FakeWindows windows;
    FakeTutorial tutorial;
    FakeEventBots bots;
    FakeSkins skins;
    PlayerInfoController player;
    std::vector<engine::Subscription> subs;
    engine::LogCapture logs;
};

}  // namespace game::testing
