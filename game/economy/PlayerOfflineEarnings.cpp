/*
 * Turns time away, or a purchased number of hours, into money. For an absence, GiveOfflineReward
 * checks the save, works out the amount, and then either announces it through an event or adds it
 * to the currencies directly. It notes the moment of settlement, which
 * GetOfflineEarningsNotYetPaid later reads to avoid offering the same time twice. Time warps use
 * neither the save nor the hourly shares.
 */
#include "game/economy/PlayerOfflineEarnings.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace game {

namespace {

// Applied once, to the finished total: 100 becomes 120.
constexpr float OfflineEarningsBonus = 1.2f;
constexpr int OfflineEarningsMaxWholeHours = 49;

BigInt AsBigInt(const BigInt& value) { return value; }

}  // namespace

PlayerOfflineEarnings::PlayerOfflineEarnings(const PlayerInfoServices& services, PlayerInfoEvents& events,
                                             PlayerCurrencies& currencies, const PlayerPurchases& purchases,
                                             const PlayerBoosts& boosts)
    : _services(services), _events(events), _currencies(currencies), _purchases(purchases), _boosts(boosts) {}

// ---------------------------------------------------------------- offline earnings

bool PlayerOfflineEarnings::CanCalculateOfflineEarnings(const GameSaveDtoV2* gameSaveDto) const {
    if (!gameSaveDto) {
        engine::Log::Error("SaveFile is null.");
        return false;
    }
    // A save without the current world is a normal case and stays out of the log, unlike a null
    // save.
    const PlayerInfoSaveEntryDtoV2* entry = _services.FindWorldEntry(*gameSaveDto);
    if (!entry) return false;
    // One flying creature is enough. Without any, GiveOfflineReward returns early and settles
    // nothing.
    return std::any_of(entry->PlatformInfoDtos.begin(), entry->PlatformInfoDtos.end(),
                       [](const auto& cell) { return cell.ParkedItem && cell.ParkedItem->IsFlying; });
}

BigInt PlayerOfflineEarnings::CalculateOfflineIncomePerSecondBasedOnSaveDto(const GameSaveDtoV2& gameSaveDto) const {
    BigInt perSecond;
    const PlayerInfoSaveEntryDtoV2* entry = _services.FindWorldEntry(gameSaveDto);
    if (!entry) return perSecond;
    for (const auto& cell : entry->PlatformInfoDtos) {
        if (!cell.ParkedItem) continue;
        const GameItemDto* row = _services.FindGameItemRow(cell.ParkedItem->Level);
        if (!row) {
            engine::Log::Error(fmt::format(
                "There is a GameItem in a save file with level that is not exist in config file ({0}).",
                cell.ParkedItem->Level));
            // An unknown level adds nothing, but the other creatures still count.
            continue;
        }
        perSecond.Add(BigInt::MultiplyBigInt(AsBigInt(row->Earnings), row->Speed));
    }
    return perSecond;
}

BigInt PlayerOfflineEarnings::CalculateTotalOfflineEarnings(const GameSaveDtoV2& gameSaveDto,
                                                            std::optional<engine::TimeSpan> timeAppWasOutOfFocus,
                                                            double& totalSecondsToGiveRewardFor) const {
    const auto& configs = _services.Configs();
    engine::TimeSpan span;
    // A measured absence takes precedence. Otherwise the time runs from the world's last save to
    // now, or is zero when the save has no such world.
    if (timeAppWasOutOfFocus) {
        span = *timeAppWasOutOfFocus;
    } else {
        const PlayerInfoSaveEntryDtoV2* entry = _services.FindWorldEntry(gameSaveDto);
        span = entry ? _services.Clock().UtcNow() - entry->SaveTime : engine::TimeSpan::Zero();
    }
    BigInt perSecond = CalculateOfflineIncomePerSecondBasedOnSaveDto(gameSaveDto);
    // The multiplier is the one in force now, not at the time of the save. It goes in before
    // perHour is cloned, so that the whole hours and the rest both carry it.
    perSecond.Multiply(_boosts.GetFinalIncomeMultiplier());
    BigInt perHour = perSecond.Clone();
    perHour.Multiply(3600);
    // Taken before the loop uses up the span, because GiveOfflineReward compares the full absence
    // with its threshold.
    totalSecondsToGiveRewardFor = span.TotalSeconds();

    // Every whole hour pays its own bracket's share of one hour's income.
    const engine::TimeSpan oneHour = engine::TimeSpan::FromHours(1);
    int hour = 0;
    float share = 0.0f;
    // The comparison is strict, so exactly one hour skips the loop and is paid below as 3600
    // seconds. An absence of 2.5 hours adds the shares of hours 0 and 1 and leaves 1800 seconds
    // for hour 2.
    while (span > oneHour) {
        span = span - oneHour;
        share += configs.GetOfflineRewardPercentForHour(hour);
        ++hour;
        // After 49 whole hours the remainder, cut to one hour below, is all that is still paid, so
        // no absence pays for more than 50 hours.
        if (hour >= OfflineEarningsMaxWholeHours) break;
    }
    auto restSeconds = static_cast<long long>(span.TotalSeconds());
    // A negative span, as when the clock was set back, pays nothing.
    restSeconds = std::clamp<long long>(restSeconds, 0, 3600);
    BigInt rest = perSecond.Clone();
    rest.Multiply(static_cast<float>(restSeconds) * configs.GetOfflineRewardPercentForHour(hour));

    // With 10 per second, 2.5 hours and a share of 0.5 in each bracket, the whole hours give 36000
    // * 1.0, the rest gives 10 * 1800 * 0.5 = 9000, and the bonus lifts 45000 to 54000.
    BigInt total = perHour.Clone();
    total.Multiply(share);
    total.Add(rest);
    total.Multiply(OfflineEarningsBonus);
    return total;
}

BigInt PlayerOfflineEarnings::GetOfflineEarnings(const GameSaveDtoV2& gameSaveDto,
                                                 std::optional<engine::TimeSpan> timeAppWasOutOfFocus) const {
    double seconds = 0;
    return CalculateTotalOfflineEarnings(gameSaveDto, timeAppWasOutOfFocus, seconds);
}

void PlayerOfflineEarnings::GiveOfflineReward(const GameSaveDtoV2* gameSaveDto,
                                              std::optional<engine::TimeSpan> timeAppWasOutOfFocus) {
    if (!CanCalculateOfflineEarnings(gameSaveDto)) return;
    double seconds = 0;
    BigInt amount = CalculateTotalOfflineEarnings(*gameSaveDto, timeAppWasOutOfFocus, seconds);
    const engine::DateTimeOffset now = _services.Clock().UtcNow();
    // Exactly 150 seconds still pays silently; the window needs more.
    if (seconds > SecondsForStartToShowOfflineEarningsToUser && _services.AllTutorialsFinished()) {
        // A listener (the offline-earnings window) pays the amount when it receives it; with
        // nobody listening the time stays open for the start-of-scene offer to show.
        if (_events.OnOfflineEarningsWindowShow.HandlerCount() > 0) _absenceSettledAt = now;
        // The settlement is noted before the event is raised, so a handler that asks
        // GetOfflineEarningsNotYetPaid meanwhile already gets 0.
        _events.OnOfflineEarningsWindowShow.Raise(amount);
        return;
    }
    _absenceSettledAt = now;
    // The amount already contains the income multiplier from the calculation.
    _currencies.AddMoneyNoMultipliers(amount, false);
}

BigInt PlayerOfflineEarnings::GetOfflineEarningsNotYetPaid(const GameSaveDtoV2& gameSaveDto,
                                                           engine::TimeSpan away) const {
    // Settled after the absence began: what is left since then is time the game ran, not time away.
    if (_absenceSettledAt && *_absenceSettledAt >= _services.Clock().UtcNow() - away) return BigInt();
    // Reached when nothing was settled or the settlement is older than the absence. At 12:00 with
    // two hours away, a settlement at 11:59 returns 0 above, while one at 09:00 leads here.
    return GetOfflineEarnings(gameSaveDto, away);
}

// ---------------------------------------------------------------- time warps

BigInt PlayerOfflineEarnings::GetTimeWarpRewardForHours(float hours) const {
    // Cloned because Multiply changes its object in place. Only the income upgrade is applied,
    // without the final multiplier or the offline bonus: 10 per second at 1.5 for 2 hours gives
    // 108000.
    BigInt reward = _boosts.BaseIncome().Clone();
    reward.Multiply(_purchases.IncomeUpgradeMultiplier());
    reward.Multiply(3600);
    reward.Multiply(hours);
    return reward;
}

void PlayerOfflineEarnings::GiveTimeWarpRewardForHours(float hours) {
    _currencies.AddMoneyNoMultipliers(GetTimeWarpRewardForHours(hours), false);
}

}  // namespace game
