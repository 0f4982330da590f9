#pragma once
#include <string>

#include "engine/core/Event.h"
#include "game/core/BigInt.h"
#include "game/economy/IGameItemInfo.h"

namespace game {

// Everything the player state announces. The controller exposes these as its
// own members; its helpers raise them through this base, so each helper sees
// the events and nothing else of the controller.
struct PlayerInfoEvents {
    engine::Event<const BigInt&> OnMoneyChanged;
    engine::Event<const BigInt&> OnTier2CurrencyChanged;
    engine::Event<int> OnHardCurrencyChanged;
    engine::Event<int, const std::string&> OnHardCurrencyRecieved;
    engine::Event<int, const std::string&> OnHardCurrencySpent;
    engine::Event<> OnExperienceChanged;
    engine::Event<int> OnLevelUp;
    engine::Event<int> OnMaxGameItemLevelReachedChanged;
    engine::Event<IGameItemInfo&> OnGameItemMerged;
    engine::Event<> OnOpenedCrossPromoWindowChanged;
    engine::Event<> OnPlayerInfoInitialized;
    engine::Event<float> OnIncomeUpgradeChanged;
    engine::Event<float> OnShopDiscountUpgradeChanged;
    engine::Event<int, const BigInt&> OnGameItemPriceChanged;
    engine::Event<> OnNewGameItemBought;
    engine::Event<const BigInt&> OnIncomeChanged;
    engine::Event<float, bool> OnSpeedBoostStatusChanged;
    engine::Event<> OnSpeedBoostTimeAdded;
    engine::Event<bool> OnIncomeBoostStatusChanged;
    engine::Event<int> OnSpinAttemptsChanged;
    engine::Event<const BigInt&> OnOfflineEarningsWindowShow;
};

}  // namespace game
