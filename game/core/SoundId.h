/*
 * Gives each sound one number for the code and one text for JSON, so that callers and
 * configuration agree on a sound without sharing clip names.
 */
#pragma once
#include "engine/core/JsonEnum.h"

namespace game {

// Sound identifiers of the audio manager, shared by every caller that plays a
// sound; "AudioConfig.json" maps them to clips by name.
enum class SoundId : int {
    // Being zero, this is what a value-initialised SoundId holds, so an unset id does not pass for
    // a real sound.
    Unknown = 0,
    MainTheme = 1,
    SpeedBoostTheme = 2,
    CoinsFinishCashOut = 3,
    ClickCloseWindow = 4,
    ClickBasic = 5,
    GameItemStartFlying = 6,
    LootBoxOpen = 7,
    Merge = 8,
    BonusSpawned = 9,
    Bonus5xStart = 10,
    LevelUp = 11,
    HardCurrencyGained = 12,
    Purchase = 13,
    SpeedBoostStart = 14,
    GoldForTier2Exchange = 15,
    NewGameItemMaxLevelReached = 16,
};

// The texts are the contract with the configuration. Renumbering an enumerator leaves them as they
// are, while changing a text stops files that use the old one from matching it.
JSON_ENUM_BY_NAME(SoundId, {
    {SoundId::Unknown, "Unknown"},
    {SoundId::MainTheme, "MainTheme"},
    {SoundId::SpeedBoostTheme, "SpeedBoostTheme"},
    {SoundId::CoinsFinishCashOut, "CoinsFinishCashOut"},
    {SoundId::ClickCloseWindow, "ClickCloseWindow"},
    {SoundId::ClickBasic, "ClickBasic"},
    {SoundId::GameItemStartFlying, "GameItemStartFlying"},
    {SoundId::LootBoxOpen, "LootBoxOpen"},
    {SoundId::Merge, "Merge"},
    {SoundId::BonusSpawned, "BonusSpawned"},
    {SoundId::Bonus5xStart, "Bonus5xStart"},
    {SoundId::LevelUp, "LevelUp"},
    {SoundId::HardCurrencyGained, "HardCurrencyGained"},
    {SoundId::Purchase, "Purchase"},
    {SoundId::SpeedBoostStart, "SpeedBoostStart"},
    {SoundId::GoldForTier2Exchange, "GoldForTier2Exchange"},
    {SoundId::NewGameItemMaxLevelReached, "NewGameItemMaxLevelReached"}})

}  // namespace game
