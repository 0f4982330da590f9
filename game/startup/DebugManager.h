#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "game/core/BigInt.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace game {

class MainUiCanvasHandler;
class PlayerInfoController;
class SaveManager;
struct Theme;

// The developer panel of development builds (never in a player's build): a
// bug button at the screen's left edge shows or hides the panel, whose buttons
// give money, crystals and experience, show the two warnings, compare two
// numbers, start a tournament of chosen settings and reset the save. Every
// typed value is checked first: a refused one is logged and changes nothing,
// and the save is only reset after a second, confirming tap.
class DebugManager : public engine::Component {
public:
    static constexpr int MaxHardCurrencyToAdd = 1000000;
    static constexpr int ExperienceToAdd = 1000;
    static constexpr int MaxDaysIntoTheTourney = 6;

    // The seven tournament inputs, in the order of SetRankingSettings.
    struct RankingInputs {
        int GameItemUpperBonus = 0;
        int GameItemLowerBonus = 0;
        int GameItemLowestBot = 1;
        int DaysIntoTheTourney = 0;
        int OverpoweredBotsCount = 0;
        int OverpoweredBotsGameItemLevelUpperLimitBonus = 0;
        int OverpoweredBotsGameItemLevelLowerLimitBonus = 0;
    };
    using RankingSettingsTarget = std::function<void(const RankingInputs&)>;

    struct Collaborators {
        PlayerInfoController* PlayerInfo = nullptr;
        MainUiCanvasHandler* MainScreen = nullptr;
        SaveManager* Saves = nullptr;
        // Starts a tournament with the inputs; empty when the world has none (its button is hidden).
        RankingSettingsTarget SetRankingSettings;
        // Ends the game after a reset (the app quits as when its window is closed).
        std::function<void()> Quit;
    };

    // Builds the button and the panel under `parent` (a screen canvas) and adds the component.
    static DebugManager* Build(engine::GameObject& parent, const Theme& theme);
    void Construct(Collaborators collaborators);

    // None (logged) unless the text is a whole number from 0 to MaxHardCurrencyToAdd.
    static std::optional<int> ParseHardCurrency(std::string_view text);
    // None (logged) unless the text is a big number ("1,234K", "5000").
    static std::optional<BigInt> ParseMoney(std::string_view text);
    // None (logged) when a value is not a whole number, an upper bonus is below its lower
    // one, the lowest bot is below level 1, the days are outside 0..6 or the count is negative.
    static std::optional<RankingInputs> ParseRankingInputs(const std::array<std::string, 7>& texts);

    void ToggleDebugUi();
    void GivePlayerFreeMoney();
    void GivePlayerFreeHardCurrency();
    void ShowWarningMessage1();
    void ShowWarningMessage2();
    void AddPlayerExp();
    void TestCompare();
    void GenerateRankinigTable();
    // Asks first: shows the confirmation; ConfirmResetSaveFile then clears the save and quits.
    void ResetSaveFile();
    void ConfirmResetSaveFile();
    void CancelResetSaveFile();

    bool IsPanelShown() const;
    bool IsResetAsked() const;

    engine::GameObject* ToggleButton = nullptr;
    engine::GameObject* Panel = nullptr;
    engine::GameObject* ResetConfirmation = nullptr;
    engine::GameObject* RankingButton = nullptr;
    engine::InputField* BigIntToParse = nullptr;
    engine::InputField* HardCurrencyToAdd = nullptr;
    engine::InputField* BigInt11 = nullptr;
    engine::InputField* BigInt22 = nullptr;
    // GameItemUpperBonus, GameItemLowerBonus, GameItemLowestBot, DaysIntoTheTourney,
    // OverpoweredBotsCount, OverpoweredBotsGameItemLevelUpperLimitBonus, ...LowerLimitBonus.
    std::array<engine::InputField*, 7> RankingFields{};
    // The on-screen log's field (inside the panel: it listens while the panel is shown).
    engine::Text* LogText = nullptr;
    // The frame-rate display beside the button.
    engine::Text* FpsText = nullptr;

    void Keep(engine::Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }

private:
    Collaborators _c;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
