#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "game/core/AdShowResult.h"
#include "game/ui/GameItemSkeletons.h"
#include "game/ui/GameWindow.h"

namespace engine {
class GameObject;
class ScrollRect;
class Sprite;
class Toggle;
}  // namespace engine

namespace game {

class ConfigsManager;
class GameItemShopPanelHandler;
class IBoardService;
class IRewardedVideo;
class InfoMessageWindowHandler;
class PlayerInfoController;
class UpgradeItemShopPanelHandler;
struct Theme;

// The shop: every creature level of the world with its price and the way it
// can be had now (money, crystals, a video, or not yet), and on the second tab
// the income and discount upgrades for tier-2 currency. It only presents and
// forwards: prices, balances and purchases are the player economy's.
class ShopWindowHandler : public GameWindow {
public:
    // The sprites of the world's "DynamicUi" atlas (the upgrade icons), or null.
    using UiSprites = std::function<std::shared_ptr<engine::Sprite>(std::string_view name)>;

    static constexpr const char* GameItemPanelName = "GameItemPanel";
    static constexpr const char* UpgradeItemPanelName = "UpgradeItemPanel";
    // The upgrades tab opens once a creature of this level has been reached.
    static constexpr int OthersTabFromLevel = 10;
    // Its line names OthersTabFromLevel.
    static constexpr const char* OthersTabLockedTerm = "Shop_UpgradesLocked";

    static ShopWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    // board, video and the info message may be null: without a video no row is offered for one;
    // without a board the free-cell test is left to the economy.
    void Construct(PlayerInfoController& playerInfo, const ConfigsManager& configs, GameItemSkeletons skeletons,
                   UiSprites uiSprites, IBoardService* board, IRewardedVideo* video,
                   InfoMessageWindowHandler* infoMessage);

    void OpenWindow() override;
    std::string WindowName() const override { return "ShopWindowHandler"; }

    void BuyGameItemClicked(int level);
    void BuyGameItemForHardCurrencyClicked(int level);
    void BuyGameItemForAdsClicked(int level);
    void BuyIncomeUpgradeClicked(int level);
    void BuyShopDiscountUpgradeClicked(int level);
    void SelectGameItemsTab();
    void SelectOthersTab();
    // A tap on the upgrades tab while it is greyed: says when it opens.
    void OthersTabLockedClicked();

    // Raised after every rebuild of the upgrade list (the tutorial waits for it).
    engine::Event<> ShopItemsInitialized;
    // Cleared once the first opening has scrolled to the best level.
    bool WindowNeverOpenedBefore = true;

    // The row of a creature level (1-based), or null.
    GameItemShopPanelHandler* GameItemPanel(int level) const;
    // The upgrade rows in the order they stand in the list, the next ones to buy first.
    std::vector<UpgradeItemShopPanelHandler*> UpgradePanelsInOrder() const;

    engine::Toggle* GameItemsToggle = nullptr;
    engine::Toggle* OthersToggle = nullptr;
    // Over the greyed upgrades tab only: a greyed toggle swallows its taps without a word.
    engine::GameObject* OthersTabLockedCatcher = nullptr;
    engine::GameObject* GameItemsList = nullptr;
    engine::GameObject* UpgradesList = nullptr;
    engine::ScrollRect* GameItemsScroll = nullptr;
    engine::ScrollRect* UpgradesScroll = nullptr;

protected:
    bool ShowsMoney() const override { return true; }
    void OnWindowOpening() override;
    void OnDisable() override;

private:
    void BuildGameItemsList();
    void BuildUpgradesList();
    void ApplyMoneyState();
    void UpdatePrice(int level);
    void AdViewCallback(AdShowResult result);
    void ShowTab(bool others);
    engine::Routine ScrollToBestLevelAtEndOfFrame();

    PlayerInfoController* _playerInfo = nullptr;
    const ConfigsManager* _configs = nullptr;
    GameItemSkeletons _skeletons;
    UiSprites _uiSprites;
    IBoardService* _board = nullptr;
    IRewardedVideo* _video = nullptr;
    InfoMessageWindowHandler* _infoMessage = nullptr;
    const Theme* _theme = nullptr;
    int _gameItemLevelTryingToBuyForAds = 1;
    int _gameItemRows = 0;
    std::vector<engine::Subscription> _whileShown;
};

}  // namespace game
