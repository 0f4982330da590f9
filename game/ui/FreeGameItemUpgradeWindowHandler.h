#pragma once
#include "game/core/AdShowResult.h"
#include "game/economy/IGameItemWindows.h"
#include "game/ui/GameItemSkeletons.h"
#include "game/ui/GameWindow.h"

namespace engine {
class GameObject;
class LocalizedText;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class ConfigsManager;
class IRewardedVideo;
class InfoMessageWindowHandler;
class PlayerInfoController;
struct Theme;

// Offers to turn one bought creature into several, for a video or three
// crystals. Closing places the single bought creature; the close is refused
// for a moment after opening so that the tap that bought the creature cannot
// also dismiss the offer.
class FreeGameItemUpgradeWindowHandler : public GameWindow {
public:
    static constexpr int HardCurrencyPrice = 3;
    static constexpr float CloseGuardSeconds = 1.4f;

    static FreeGameItemUpgradeWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    // video may be null: the video button then stays hidden.
    void Construct(PlayerInfoController& playerInfo, const ConfigsManager& configs, GameItemSkeletons skeletons,
                   IRewardedVideo* video, InfoMessageWindowHandler* infoMessage);

    void OpenWidow(int gameItemLevelBought, int countToGive, IGameItemWindows::UpgradeSuccessCallback success,
                   IGameItemWindows::UpgradeFailedCallback failed);
    void BuyUpgradeForAds();
    void AdViewCallback(AdShowResult result);
    void BuyUpgradeForHardCurrency();
    void OpenWindow() override;
    void CloseWindow() override;

    std::string WindowName() const override { return "FreeGameItemUpgradeWindowHandler"; }

    engine::Text* DescriptionText = nullptr;
    engine::LocalizedText* DescriptionLocalizedParam = nullptr;
    engine::Text* ResultNameText = nullptr;
    engine::LocalizedText* ResultLevelLocalizedParam = nullptr;
    engine::Text* CountText = nullptr;
    engine::GameObject* RootGameItemResult = nullptr;
    engine::SkeletonGraphic* SkeletonGraphicResult = nullptr;
    engine::GameObject* VideoButton = nullptr;
    engine::GameObject* HardCurrencyButton = nullptr;
    // Shown over HardCurrencyButton while the player has fewer crystals than the price.
    engine::GameObject* HardCurrencyButtonFake = nullptr;

private:
    void GiveReward();
    void ShowIfCrystalsAreEnough();

    PlayerInfoController* _playerInfo = nullptr;
    const ConfigsManager* _configs = nullptr;
    GameItemSkeletons _skeletons;
    IRewardedVideo* _video = nullptr;
    InfoMessageWindowHandler* _infoMessage = nullptr;
    int _gameItemLevelBought = 3;
    int _countToGive = 1;
    bool _rewardHasBeenGiven = false;
    IGameItemWindows::UpgradeSuccessCallback _upgradeSuccessCallback;
    IGameItemWindows::UpgradeFailedCallback _upgradeFailedCallback;
    double _timeOpened = 0.0;
};

}  // namespace game
