#pragma once

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

// What the main screen's head-up display is made of. The builder fills it; a
// later feature may hand in a part it brings (the tournament place), and tests
// may leave parts out: a missing part is simply not driven.
struct MainScreenViews {
    engine::Text* MoneyText = nullptr;         // the big counter over the board
    engine::Text* TopLeftMoneyText = nullptr;  // the counter shown over windows
    engine::Text* IncomeText = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Slider* ExperienceBar = nullptr;
    engine::Text* Tier2CurrencyText = nullptr;
    engine::Text* HardCurrencyText = nullptr;
    engine::Text* IncomeMultiplierText = nullptr;
    engine::Text* SpeedMultiplierText = nullptr;
    engine::GameObject* SpeedMultiplierContainer = nullptr;
    engine::Text* SpeedBoostTimerText = nullptr;
    engine::GameObject* SpeedBoostButtonIcon = nullptr;
    engine::Slider* SpeedBoostProgressBar = nullptr;
    engine::GameObject* IncomeBoostParticles = nullptr;
    engine::GameObject* LevelRoot = nullptr;
    engine::GameObject* MoneyRoot = nullptr;
    engine::GameObject* SoftCurrencyIconTopLeft = nullptr;
    engine::GameObject* SoftCurrencyIconBoard = nullptr;
    engine::GameObject* HardCurrencyIcon = nullptr;
    engine::GameObject* QuestBadge = nullptr;
    engine::GameObject* FreeSpinBadge = nullptr;
    engine::GameObject* FreeGameItemBadge = nullptr;
    engine::GameObject* NewMapBadge = nullptr;
    engine::Slider* FreeGameItemBar = nullptr;
    engine::Text* TournamentRankText = nullptr;
    engine::GameObject* PopupWindowsParent = nullptr;
};

}  // namespace game
