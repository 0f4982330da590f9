/*
 * Plays the economy of one world by itself, with the game's own player controller and simulated
 * board, windows and tutorial, on a fake clock and a seeded random source. Each pass of the main
 * loop is either one second of play or one long absence. A played second updates the player, moves
 * and merges the creatures, then spends money on creatures and upgrades. Event handlers record
 * milestones and grant rewards along the way, and the totals are read from player and board at the
 * end.
 */
#include "tools/economycheck/EconomySimulation.h"

#include <algorithm>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/ConfigsManager.h"
#include "game/core/FolderTextSource.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/GameSaveDtoV2.h"
#include "tools/economycheck/SimulatedBoard.h"
#include "tools/economycheck/SimulatedTutorial.h"
#include "tools/economycheck/SimulatedWindows.h"

namespace tools {

namespace {

// The currency exchange's fixed rate: money per unit of tier-2 currency.
constexpr int ExchangeRate = 10000;

// The levels the shop sells for money: below the best level by four (at least level 1).
int HighestLevelForSaleForMoney(int best) { return std::max(1, std::max(best, 5) - 4); }

// A new world as a fresh save has it.
game::GameSaveDtoV2 NewGameSave(const game::ConfigsManager& configs, game::GameEnvironment world,
                                const engine::Clock& clock) {
    game::GameSaveDtoV2 save;
    save.SaveDataVersion = 19;
    save.SaveTime = clock.UtcNow();
    game::PlayerInfoSaveEntryDtoV2 entry;
    entry.GameEnvironment = world;
    entry.MaxGameItemLevelReached = 1;
    entry.Money = game::BigInt(10000);
    entry.Tier2Currency = game::BigInt();
    entry.SaveTime = clock.UtcNow();
    entry.IncomeTimedBonusFinishTime = clock.UtcNow();
    // Both bonuses finish at the current moment, so neither has time left when the game starts.
    entry.SpeedTimedBonusFinishTime = clock.UtcNow();
    // One price per configured item, in the order of the config rows.
    for (const auto& row : configs.GetGameItemsDto().GameItems) entry.CurrentGameItemsPrices.push_back(row.Price);
    entry.SpinAttemptsAvailabilityTimes.assign(3, engine::DateTimeOffset::MinValue());
    save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList.push_back(entry);
    return save;
}

// Tries to buy the next level of one upgrade, paying with money at the exchange rate. It returns
// false when there is no next level, the price is over the budget or a payment or purchase is
// refused; the callers loop until then.
bool TryBuyUpgrade(game::PlayerInfoController& player, const game::ConfigsManager& configs, bool income,
                   double budgetShare) {
    const auto& balance = configs.GetBalanceConfigDto();
    int next = (income ? player.GetCurrentIncomeUpgradeLevel() : player.GetCurrenShopDiscountUpgradeLevel()) + 1;
    int rows = static_cast<int>(income ? balance.IncomeUpgradeMultipliersByLevel.size()
                                       : balance.ShopDiscountUpgradeMultipliersByLevel.size());
    // Rows are indexed by level, so a table of 5 rows ends at level 4: the next level would be 5,
    // and nothing is bought.
    if (next >= rows) return false;
    const game::BigInt& tier2Price =
        income ? balance.IncomeUpgradeMultipliersByLevel[next].Price : balance.ShopDiscountUpgradeMultipliersByLevel[next].Price;
    game::BigInt moneyPrice = tier2Price;
    moneyPrice.Multiply(ExchangeRate);
    // The budget is a share of the money held now. An upgrade priced at 3 costs 30000 money, so
    // with a share of 0.5 the player must hold at least 60000.
    game::BigInt budget = player.GetCurrentMoney();
    budget.Multiply(static_cast<float>(budgetShare));
    if (moneyPrice > budget) return false;
    if (!player.TryRemoveMoney(moneyPrice)) return false;
    player.AddTier2Currency(tier2Price);
    return income ? player.BuyIncomeUpgrade(next) : player.BuyShopDiscountUpgrade(next);
}

}  // namespace

SimulationReport EconomySimulation::Run(const SimulationOptions& options) {
    SimulationReport report;
    game::FolderTextSource source(options.ContentFolder);
    auto configs = game::ConfigsManager::Create(source);
    // Without configs the report goes back before Loaded is set, which is how the caller can tell.
    if (!configs) return report;
    report.Loaded = true;

    // A fixed start keeps the run independent of the machine's own date.
    engine::FakeClock clock(engine::DateTimeOffset(2025, 1, 6, 8, 0, 0, engine::TimeSpan::Zero()));
    engine::SeededRandom random(options.Seed);
    SimulatedBoard board(*configs, random);
    SimulatedWindows windows;
    SimulatedTutorial tutorial;
    game::PlayerInfoController player(*configs, clock, random, options.World);
    // Board and player need each other, so the board is created first and receives the player
    // here; the player receives the board through Construct below.
    board.SetPlayer(player);
    game::PlayerInfoCollaborators collaborators;
    collaborators.Board = &board;
    collaborators.GameItemWindows = &windows;
    collaborators.Tutorial = &tutorial;
    player.Construct(collaborators);

    double now = 0;
    auto levelUp = player.OnLevelUp.Subscribe([&](int level) {
        // What the level-up window grants.
        const auto& row = configs->GetPlayerLevelsInfoForLevel(level);
        if (!row.MoneyReward.IsZero()) player.AddMoneyNoMultipliers(row.MoneyReward, false);
        if (row.HardCurrencyReward > 0) player.AddHardCurrency(row.HardCurrencyReward, "level_up");
    });
    auto bestLevel = player.OnMaxGameItemLevelReachedChanged.Subscribe([&](int level) {
        report.NewBestLevels.push_back(
            {level, now, player.PlayerLevel(), player.GetCurrentMoney().ToString(), player.GetCurrentIncome().ToString()});
    });
    auto merged = player.OnGameItemMerged.Subscribe([&](game::IGameItemInfo&) {
        // A negative value means that no merge has happened yet, so later merges leave the time
        // alone.
        if (report.FirstMergeSeconds < 0) report.FirstMergeSeconds = now;
    });
    auto bought = player.OnNewGameItemBought.Subscribe([&] { ++report.Purchases; });

    game::BigInt offlinePaid;
    // After the tutorial, a long absence is announced to the offline-earnings
    // window; the player takes the plain amount.
    auto offline = player.OnOfflineEarningsWindowShow.Subscribe([&](const game::BigInt& amount) {
        offlinePaid.Add(amount);
        player.AddMoneyNoMultipliers(amount, false);
    });

    auto save = NewGameSave(*configs, options.World, clock);
    // Loading comes after the subscriptions, so events raised while loading reach the handlers
    // too.
    player.LoadGameData(save);

    const double step = 1.0;
    const double end = options.MaxHours * 3600;
    const double sessionSeconds = options.SessionMinutes * 60;
    double sessionPlayed = 0;
    while (now < end) {
        // A session length of 0 turns absences off. With 10 minutes, an absence follows every 600
        // played seconds.
        if (sessionSeconds > 0 && sessionPlayed >= sessionSeconds) {
            // Closing the game saves the board; on return the absence is paid from that save.
            save.SaveTime = clock.UtcNow();
            auto& entry = save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList.front();
            entry.SaveTime = clock.UtcNow();
            // The save object is reused, so the creatures of the previous absence must go first.
            // It is not loaded again: the player keeps its live state, and the save only serves
            // the offline reward.
            entry.PlatformInfoDtos.clear();
            for (const auto& creature : board.Creatures()) {
                game::ParkingPlatformSaveEntryDto cell;
                cell.ParkedItem = game::GameItemSaveEntryDto{creature.Level, true};
                entry.PlatformInfoDtos.push_back(cell);
            }
            // The clock moves after the save times are set, so the gap between them is the whole
            // absence.
            clock.Advance(engine::TimeSpan::FromHours(options.AwayHours));
            // Time away counts towards the hour limit but not towards SecondsPlayed: 8 hours add
            // 28800 here. The last absence can carry the run past the limit.
            now += options.AwayHours * 3600;
            player.InternalUpdate();
            player.GiveOfflineReward(&save, std::nullopt);
            // Without this reset, the next pass would start another absence at once.
            sessionPlayed = 0;
            ++report.Sessions;
            continue;
        }
        clock.Advance(engine::TimeSpan::FromSeconds(step));
        now += step;
        sessionPlayed += step;
        report.SecondsPlayed += step;
        // The clock has already moved, so the player sees the new second before the board acts on
        // it.
        player.InternalUpdate();
        board.Fly(step);
        board.UpdateFreeSpawns(step);
        board.SpawnQueued();
        // Merging goes on until no pair is left, so that the cells it frees are available for
        // purchases.
        while (board.MergeOnePair()) {
        }
        // After a sale the rest of this second is skipped, including purchases, upgrades and the
        // stop test.
        if (board.SellWeakestIfStuck()) continue;
        while (board.HasFreeSpace()) {
            int top = HighestLevelForSaleForMoney(player.MaxGameItemLevelReached());
            // A negative setting lets the search go down to level 1, and 0 allows the top level
            // alone. With a best level of 12 the top is 8, and a setting of 2 allows levels 8 to
            // 6.
            int lowest = options.BuyLevelsBelowTop < 0 ? 1 : std::max(1, top - options.BuyLevelsBelowTop);
            int level = top;
            while (level >= lowest && !player.HasEnoughMoneyToBuyGameItem(level)) --level;
            // The search stops at the highest affordable level in the range. Leaving when there is
            // none, or when the purchase is refused, is what ends the loop while space remains.
            if (level < lowest || !player.BuyGameItem(level)) break;
            while (board.MergeOnePair()) {
            }
        }
        if (options.UpgradeBudgetShare > 0) {
            // Income upgrades come first, so discounts are bought from what they leave.
            while (TryBuyUpgrade(player, *configs, true, options.UpgradeBudgetShare)) {
            }
            while (TryBuyUpgrade(player, *configs, false, options.UpgradeBudgetShare)) {
            }
        }
        // A stop level of 0 turns this off, and the run then lasts until the hour limit.
        if (options.StopAtCreatureLevel > 0 && player.MaxGameItemLevelReached() >= options.StopAtCreatureLevel) break;
    }

    // This includes the absences, unlike SecondsPlayed.
    report.SecondsSimulated = now;
    report.OfflineEarningsPaid = offlinePaid.ToString();
    report.BestCreatureLevel = player.MaxGameItemLevelReached();
    report.PlayerLevel = player.PlayerLevel();
    report.Money = player.GetCurrentMoney().ToString();
    report.Income = player.GetCurrentIncome().ToString();
    report.HardCurrency = player.HardCurrency();
    report.FreeBoxes = board.FreeBoxesSpawned();
    report.Merges = board.MergesDone();
    report.Sold = board.Sold();
    report.IncomeUpgradeLevel = player.GetCurrentIncomeUpgradeLevel();
    report.DiscountUpgradeLevel = player.GetCurrenShopDiscountUpgradeLevel();
    return report;
}

}  // namespace tools
