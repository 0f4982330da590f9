#pragma once
#include <optional>

#include "engine/core/DateTimeOffset.h"
#include "engine/core/TimeSpan.h"
#include "game/core/BigInt.h"
#include "game/economy/PlayerBoosts.h"
#include "game/economy/PlayerCurrencies.h"
#include "game/economy/PlayerInfoEvents.h"
#include "game/economy/PlayerInfoServices.h"
#include "game/economy/PlayerPurchases.h"

namespace game {

// What the player earns while away: the earnings of an absence, from the
// creatures that were flying when the game was saved, and the time warps,
// which pay a number of hours of the current income at once.
class PlayerOfflineEarnings {
public:
    PlayerOfflineEarnings(const PlayerInfoServices& services, PlayerInfoEvents& events, PlayerCurrencies& currencies,
                          const PlayerPurchases& purchases, const PlayerBoosts& boosts);

    // Below this absence (or before the tutorial is over) the earnings are paid silently.
    static constexpr int SecondsForStartToShowOfflineEarningsToUser = 150;

    bool CanCalculateOfflineEarnings(const GameSaveDtoV2* gameSaveDto) const;
    BigInt CalculateOfflineIncomePerSecondBasedOnSaveDto(const GameSaveDtoV2& gameSaveDto) const;
    BigInt CalculateTotalOfflineEarnings(const GameSaveDtoV2& gameSaveDto,
                                         std::optional<engine::TimeSpan> timeAppWasOutOfFocus,
                                         double& totalSecondsToGiveRewardFor) const;
    BigInt GetOfflineEarnings(const GameSaveDtoV2& gameSaveDto,
                              std::optional<engine::TimeSpan> timeAppWasOutOfFocus) const;
    void GiveOfflineReward(const GameSaveDtoV2* gameSaveDto, std::optional<engine::TimeSpan> timeAppWasOutOfFocus);
    // The earnings of the `away` that ends now, or 0 when GiveOfflineReward has
    // already settled that time (paid it, or handed it to a listener that pays
    // it): the start-of-scene offer must not offer a second time what the load paid.
    BigInt GetOfflineEarningsNotYetPaid(const GameSaveDtoV2& gameSaveDto, engine::TimeSpan away) const;

    BigInt GetTimeWarpRewardForHours(float hours) const;
    void GiveTimeWarpRewardForHours(float hours);

private:
    const PlayerInfoServices& _services;
    PlayerInfoEvents& _events;
    PlayerCurrencies& _currencies;
    const PlayerPurchases& _purchases;
    const PlayerBoosts& _boosts;
    // When the last absence was settled (UTC); empty until one is.
    std::optional<engine::DateTimeOffset> _absenceSettledAt;
};

}  // namespace game
