/*
 * Presents the shop window: a list of creature rows and a list of upgrade rows, filled from the
 * configs and the player economy. Build makes the hierarchy, Construct supplies the services, and
 * each opening then refills both lists and subscribes to economy events. Taps go to the economy,
 * and its events or a successful purchase bring the new values back into the rows. The event
 * subscriptions last only while the window is shown, so a hidden window does no refreshing. Rows
 * are reused by index, and their names carry that index, which is how a single creature row is
 * found again.
 */
#include "game/shops/ShopWindowHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/ViewList.h"
#include "engine/ui/ViewTemplate.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/common/VelkStaticHelpers.h"
#include "game/core/ConfigsManager.h"
#include "game/economy/IBoardService.h"
#include "game/economy/PlayerInfoController.h"
#include "game/shops/GameItemShopPanelHandler.h"
#include "game/shops/ShopPieces.h"
#include "game/shops/UpgradeItemShopPanelHandler.h"
#include "game/ui/IRewardedVideo.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

namespace {

// Rounds to the nearest whole number instead of cutting. A multiplier of 0.8 gives (1 - 0.8) *
// 100, which as a float is just under 20: a plain cast would show 19, rounding shows 20.
std::string WholePercent(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

}  // namespace

// Creates the window hidden and without services; Construct has to run before it is opened. The
// theme is kept by address, so it must outlive the window.
ShopWindowHandler* ShopWindowHandler::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window =
        UiLayout::MakeWindow(parent, "ShopWindow", theme, {theme.Space.WindowWidth, 1640.0f}, "Window_Shop");
    auto* handler = window.Root->AddComponent<ShopWindowHandler>();
    handler->_theme = &theme;
    engine::GameObject& body = *window.Body;  // 860 wide

    const auto tabs = ShopPieces::MakeTabs(body, theme, {"Shop_Creatures", "Shop_Upgrades"}, 860.0f);
    handler->GameItemsToggle = tabs[0];
    handler->OthersToggle = tabs[1];
    // A tab change can report both toggles, one going off and one going on. Only the one going on
    // acts, so the lists are switched once.
    handler->Keep(tabs[0]->OnValueChanged.Subscribe([handler](bool on) {
        if (on) handler->ShowTab(false);
    }));
    handler->Keep(tabs[1]->OnValueChanged.Subscribe([handler](bool on) {
        if (on) handler->ShowTab(true);
    }));
    // Lies over the whole second tab as a transparent button. The image is there to receive the
    // pointer, and OnWindowOpening decides whether the catcher is active.
    engine::GameObject* catcher = UiLayout::Stretched(*tabs[1]->GetGameObject(), "LockedCatcher");
    catcher->AddComponent<engine::Image>(nullptr, engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    handler->Keep(
        catcher->AddComponent<engine::Button>()->OnClick.Subscribe([handler] { handler->OthersTabLockedClicked(); }));
    handler->OthersTabLockedCatcher = catcher;

    // The tab strip is 120 high, so the lists start 30 below it. Both use the same box, as only
    // one is shown at a time.
    constexpr float ListTop = 150.0f;
    constexpr float ListHeight = 1290.0f;
    const ShopPieces::List creatures =
        ShopPieces::MakeList(body, "GameItemsList", 0.0f, ListTop, 860.0f, ListHeight, 14.0f);
    handler->GameItemsList = creatures.Scroll->GetGameObject();
    handler->GameItemsScroll = creatures.Scroll;
    // The suffix 0 makes the template's name the one GameItemPanel looks up for level 1. The
    // lambda holds the theme by reference, so the theme must live as long as the lambda may be
    // called.
    engine::ViewTemplate::Create(creatures.Content->GetTransform(), std::string(GameItemPanelName) + "0",
                                 [&theme](engine::Transform& rowParent, const std::string& name) {
                                     return GameItemShopPanelHandler::Build(rowParent, name, theme);
                                 });
    const ShopPieces::List upgrades =
        ShopPieces::MakeList(body, "UpgradesList", 0.0f, ListTop, 860.0f, ListHeight, 14.0f);
    handler->UpgradesList = upgrades.Scroll->GetGameObject();
    handler->UpgradesScroll = upgrades.Scroll;
    engine::ViewTemplate::Create(upgrades.Content->GetTransform(), std::string(UpgradeItemPanelName) + "0",
                                 [&theme](engine::Transform& rowParent, const std::string& name) {
                                     return UpgradeItemShopPanelHandler::Build(rowParent, name, theme);
                                 });
    // Matches the tabs' start, where the first toggle is on without having notified anyone.
    handler->UpgradesList->SetActive(false);

    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

// Keeps plain pointers to the services and owns none of them, so they must outlive their use by
// the window. Nothing is drawn here; the rows are filled on opening.
void ShopWindowHandler::Construct(PlayerInfoController& playerInfo, const ConfigsManager& configs,
                                  GameItemSkeletons skeletons, UiSprites uiSprites, IBoardService* board,
                                  IRewardedVideo* video, InfoMessageWindowHandler* infoMessage) {
    _playerInfo = &playerInfo;
    _configs = &configs;
    _skeletons = std::move(skeletons);
    _uiSprites = std::move(uiSprites);
    _board = board;
    _video = video;
    _infoMessage = infoMessage;
}

// The scroll is started only if the window really became active. Otherwise WindowNeverOpenedBefore
// stays true and a later opening does it.
void ShopWindowHandler::OpenWindow() {
    GameWindow::OpenWindow();
    if (WindowNeverOpenedBefore && GetGameObject()->ActiveInHierarchy()) StartRoutine(ScrollToBestLevelAtEndOfFrame());
}

void ShopWindowHandler::OnWindowOpening() {
    if (!_playerInfo || !_configs) {
        engine::Log::Error("ShopWindowHandler opened before it was constructed.");
        return;
    }
    BuildGameItemsList();
    BuildUpgradesList();
    // Dropping the old subscriptions first keeps a second opening without a disable in between
    // from handling each event twice.
    _whileShown.clear();
    // Each event refreshes as little as it can: a new discount touches every creature row, a price
    // change only its own row, and money only the buy buttons. Tier-2 currency affects whether
    // upgrades can be afforded, so it refills that list.
    _whileShown.push_back(_playerInfo->OnShopDiscountUpgradeChanged.Subscribe([this](float) { BuildGameItemsList(); }));
    _whileShown.push_back(
        _playerInfo->OnGameItemPriceChanged.Subscribe([this](int level, const BigInt&) { UpdatePrice(level); }));
    _whileShown.push_back(_playerInfo->OnMoneyChanged.Subscribe([this](const BigInt&) { ApplyMoneyState(); }));
    _whileShown.push_back(
        _playerInfo->OnTier2CurrencyChanged.Subscribe([this](const BigInt&) { BuildUpgradesList(); }));
    // With the limit at 10, a best level of 9 keeps the tab locked and 10 opens it. The toggle and
    // the catcher are set to opposite states, so a tap lands on just one of them.
    const bool othersOpen = _playerInfo->MaxGameItemLevelReached() >= OthersTabFromLevel;
    if (OthersToggle) OthersToggle->SetInteractable(othersOpen);
    if (OthersTabLockedCatcher) OthersTabLockedCatcher->SetActive(!othersOpen);
    // A player who lost the upgrades tab (a new world) comes back to the creatures.
    if (OthersToggle && OthersToggle->IsOn() && !OthersToggle->Interactable()) SelectGameItemsTab();
}

// Changes missed while hidden are not lost, because OnWindowOpening refills both lists.
void ShopWindowHandler::OnDisable() { _whileShown.clear(); }

// A normalized position is a fraction of the content, whose height the layout group fits to the
// rows, so the scroll waits until the end of the frame in which they were filled.
engine::Routine ShopWindowHandler::ScrollToBestLevelAtEndOfFrame() {
    co_await engine::EndOfFrame();
    if (GameItemsScroll && _playerInfo && _gameItemRows > 0) {
        // 1 is the top of the list. With 50 rows and a best level of 8 the position is 1 - 5/50 =
        // 0.9; a best level of 1 gives 1.04, which the clamp brings back to 1.
        const float position =
            1.0f - static_cast<float>(_playerInfo->MaxGameItemLevelReached() - 3) / static_cast<float>(_gameItemRows);
        GameItemsScroll->SetVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
    }
    WindowNeverOpenedBefore = false;
}

// Refills the rows in place, creating a view only where an index has none yet. Safe to call
// repeatedly: the buttons are wired and the state is worked out anew each time.
void ShopWindowHandler::BuildGameItemsList() {
    if (!_playerInfo || !_configs || !GameItemsScroll || !GameItemsScroll->Content()) return;
    const auto& rows = _configs->GetGameItemsDto().GameItems;
    engine::Transform& parent = *GameItemsScroll->Content();
    _gameItemRows = static_cast<int>(rows.size());
    // The speed range below dereferences the smallest and largest row, which an empty list does
    // not have. The row count is stored before this, so the other methods see 0.
    if (rows.empty()) return;
    const auto [slowest, fastest] =
        std::minmax_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Speed < b.Speed; });
    const float speedRange = fastest->Speed - slowest->Speed;
    const int best = _playerInfo->MaxGameItemLevelReached();
    // Without a video service the free offer is off for every row, whatever the economy says.
    const bool freeForAds = _video && _playerInfo->IsFreeGameItemForAdsAvailable();
    for (int i = 0; i < _gameItemRows; ++i) {
        const GameItemDto& row = rows[static_cast<std::size_t>(i)];
        engine::GameObject* view = VelkStaticHelpers::GetOrCreateViewForItemInListByIndex(parent, GameItemPanelName, i);
        auto* panel = view ? view->GetComponent<GameItemShopPanelHandler>() : nullptr;
        if (!panel) continue;
        const int level = row.Level;
        panel->NameValue = row.Name;
        panel->LevelValue = level;
        panel->SkeletonDataAsset = _skeletons ? _skeletons(level) : nullptr;
        panel->ShopDiscountUpgradeMultiplier = _playerInfo->ShopDiscountUpgradeMultiplier();
        // Speed is placed between the slowest and fastest creature: with speeds from 2 to 6, a
        // speed of 3 gives 0.25. If all speeds are equal the range is 0, and the slider shows 0
        // instead of dividing by it.
        panel->SpeedSliderValue = speedRange > 0.0f ? (row.Speed - slowest->Speed) / speedRange : 0.0f;
        // Earnings follow the row's place in the list, not an income figure: row 25 of 50 shows
        // 0.5, and the last row shows 1.
        panel->EarningsSliderValue = static_cast<float>(i + 1) / static_cast<float>(_gameItemRows);
        panel->PriceValue = _playerInfo->GetCurrentGameItemPriceForLevel(level).ToString();
        panel->PriceHardCurrencyValue = std::to_string(row.PriceHardCurrency);
        // The level is captured by value, because the callbacks are run long after this loop has
        // ended.
        panel->WireButtons([this, level] { BuyGameItemClicked(level); },
                           [this, level] { BuyGameItemForHardCurrencyClicked(level); },
                           [this, level] { BuyGameItemForAdsClicked(level); });
        // Comes after the values and the wiring, so the panel already holds its new data when its
        // state is applied.
        panel->Init(GameItemShopPanelHandler::StateFor(level, best, freeForAds));
    }
    VelkStaticHelpers::CleanUnusedChildsOfViewList(parent, _gameItemRows, false);
    // A rebuilt row shows its working buy button: the money decides again at once.
    ApplyMoneyState();
}

// Fills income rows and discount rows into one list with continuous indices, then brings the rows
// in the Default state to the top.
void ShopWindowHandler::BuildUpgradesList() {
    if (!_playerInfo || !_configs || !UpgradesScroll || !UpgradesScroll->Content()) return;
    const BalanceConfigDto& balance = _configs->GetBalanceConfigDto();
    engine::Transform& parent = *UpgradesScroll->Content();
    // Entry 0 of each table gets no row, so 6 entries give 5 rows. The size is cast to int before
    // the subtraction, so an empty table gives -1, which max turns into 0, instead of wrapping
    // round.
    const int incomeRows = std::max(0, static_cast<int>(balance.IncomeUpgradeMultipliersByLevel.size()) - 1);
    const int discountRows = std::max(0, static_cast<int>(balance.ShopDiscountUpgradeMultipliersByLevel.size()) - 1);

    const auto fill = [&](int index, int level, const BigInt& price, UpgradeItemShopPanelState state,
                          const std::string& nameTerm, const std::string& descriptionTerm, const std::string& percent,
                          const std::string& icon, std::function<void()> buy) {
        engine::GameObject* view =
            VelkStaticHelpers::GetOrCreateViewForItemInListByIndex(parent, UpgradeItemPanelName, index);
        auto* panel = view ? view->GetComponent<UpgradeItemShopPanelHandler>() : nullptr;
        if (!panel) return;
        // Undoes the reordering of an earlier fill, which may have left this row at the top. Going
        // through the indices in ascending order restores the plain order.
        view->GetTransform().SetSiblingIndex(index);
        panel->Level = level;
        panel->PriceValue = price;
        panel->Fill(nameTerm, descriptionTerm, percent, _uiSprites ? _uiSprites(icon) : nullptr);
        panel->SetAffordable(_playerInfo->HasEnoughTier2CurrencyToBuy(price));
        panel->WireBuy(std::move(buy));
        panel->Init(state);
        // A row moved up later lands above those moved before. With 5 income rows, if income 2
        // (index 1) and discount 1 (index 5) are Default, the order becomes 5, 1, 0, 2, 3, 4 and
        // so on.
        if (state == UpgradeItemShopPanelState::Default) view->GetTransform().SetAsFirstSibling();
    };

    const int incomeLevel = _playerInfo->GetCurrentIncomeUpgradeLevel();
    for (int r = 1; r <= incomeRows; ++r) {
        const auto& row = balance.IncomeUpgradeMultipliersByLevel[static_cast<std::size_t>(r)];
        // The percent is the gain over the base income: a multiplier of 1.5 shows 50.
        fill(r - 1, r, row.Price, UpgradeItemShopPanelHandler::StateFor(r, incomeLevel), "Airline(lvl.{LEVEL})",
             "Airline_upgrade_description{PERCENT}", WholePercent(row.Multiplier * 100.0f - 100.0f),
             "airlane icon lvl " + std::to_string(r), [this, r] { BuyIncomeUpgradeClicked(r); });
    }
    const int discountLevel = _playerInfo->GetCurrenShopDiscountUpgradeLevel();
    for (int r = 1; r <= discountRows; ++r) {
        const auto& row = balance.ShopDiscountUpgradeMultipliersByLevel[static_cast<std::size_t>(r)];
        // Discount rows continue after the income rows, so with 5 of those, discount level 1 has
        // index 5. The percent is the part taken off the price: a multiplier of 0.8 shows 20.
        fill(incomeRows + r - 1, r, row.Price, UpgradeItemShopPanelHandler::StateFor(r, discountLevel),
             "Discount(lvl.{LEVEL})", "GameItem_discount_upgrade_description{PERCENT}",
             WholePercent((1.0f - row.Multiplier) * 100.0f), "discount icon lvl " + std::to_string(r),
             [this, r] { BuyShopDiscountUpgradeClicked(r); });
    }
    VelkStaticHelpers::CleanUnusedChildsOfViewList(parent, incomeRows + discountRows, false);
    // Raised once the rows stand in their final order, so a listener can read UpgradePanelsInOrder
    // at once. A call that returned early does not raise it.
    ShopItemsInitialized.Raise();
}

// Rows are found by position, but the question to the economy uses the level stored in the panel.
// Only the affordable state is passed on; prices and states stay as they are.
void ShopWindowHandler::ApplyMoneyState() {
    if (!_playerInfo) return;
    for (int level = 1; level <= _gameItemRows; ++level) {
        if (GameItemShopPanelHandler* panel = GameItemPanel(level))
            panel->ApplyMoneyState(_playerInfo->HasEnoughMoneyToBuyGameItem(panel->LevelValue));
    }
}

// GameItemPanel would quietly return null for such a level, so the check is here to leave a trace
// in the log.
void ShopWindowHandler::UpdatePrice(int level) {
    if (level <= 0) {
        engine::Log::Error("gameItemLevel <= 0 when trying to update the price.");
        return;
    }
    if (GameItemShopPanelHandler* panel = GameItemPanel(level))
        panel->SetPrice(_playerInfo->GetCurrentGameItemPriceForLevel(level).ToString());
}

// The name holds the zero-based row index, so level 1 is "GameItemPanel0". This relies on the
// config listing the creatures in level order from 1.
GameItemShopPanelHandler* ShopWindowHandler::GameItemPanel(int level) const {
    if (!GameItemsScroll || !GameItemsScroll->Content() || level <= 0) return nullptr;
    engine::GameObject* view =
        engine::ViewList::FindChild(*GameItemsScroll->Content(), GameItemPanelName + std::to_string(level - 1));
    return view ? view->GetComponent<GameItemShopPanelHandler>() : nullptr;
}

// Reads the order from the siblings, not from the names, since Default rows are moved to the top.
// Inactive children are left out.
std::vector<UpgradeItemShopPanelHandler*> ShopWindowHandler::UpgradePanelsInOrder() const {
    std::vector<UpgradeItemShopPanelHandler*> panels;
    if (!UpgradesScroll || !UpgradesScroll->Content()) return panels;
    const engine::Transform& parent = *UpgradesScroll->Content();
    for (int i = 0; i < parent.ChildCount(); ++i) {
        engine::GameObject* view = parent.GetChild(i)->GetGameObject();
        if (!view->ActiveSelf()) continue;
        if (auto* panel = view->GetComponent<UpgradeItemShopPanelHandler>()) panels.push_back(panel);
    }
    return panels;
}

// No refill follows here: price and money changes reach the rows through the subscriptions made in
// OnWindowOpening.
void ShopWindowHandler::BuyGameItemClicked(int level) {
    if (_playerInfo) _playerInfo->BuyGameItem(level);
}

void ShopWindowHandler::BuyGameItemForHardCurrencyClicked(int level) {
    if (_playerInfo) _playerInfo->BuyGameItemForHardCurrency(level);
}

void ShopWindowHandler::BuyGameItemForAdsClicked(int level) {
    if (!_video) return;
    // Asked before the video starts, so that nobody watches one for a creature that has no free
    // platform to go to.
    if (_board && !_board->HasFreeSpace()) {
        if (MainScreen()) MainScreen()->ShowWarningMessage(WarningMessages::NoFreePlatforms, "");
        return;
    }
    // The result arrives later without a level, so AdViewCallback reads it from here.
    _gameItemLevelTryingToBuyForAds = level;
    _video->ShowRewardedVideo("game_item", [this](AdShowResult result) { AdViewCallback(result); });
}

// Only a finished video gives the creature. The refill afterwards asks again whether a free offer
// is available; a skipped video changes nothing and shows no message.
void ShopWindowHandler::AdViewCallback(AdShowResult result) {
    switch (result) {
        case AdShowResult::Finished:
            if (_playerInfo) _playerInfo->GivePlayerGameItemForFree(_gameItemLevelTryingToBuyForAds);
            BuildGameItemsList();
            break;
        case AdShowResult::Failed:
            if (_infoMessage) _infoMessage->ShowDefaultNoAdsMessage();
            break;
        case AdShowResult::Skipped: break;
    }
}

// The list is refilled only if the economy reports the purchase as done; a refused one leaves the
// rows as they are.
void ShopWindowHandler::BuyIncomeUpgradeClicked(int level) {
    if (_playerInfo && _playerInfo->BuyIncomeUpgrade(level)) BuildUpgradesList();
}

// Refills the upgrade rows only. The creature rows follow through the OnShopDiscountUpgradeChanged
// subscription.
void ShopWindowHandler::BuyShopDiscountUpgradeClicked(int level) {
    if (_playerInfo && _playerInfo->BuyShopDiscountUpgrade(level)) BuildUpgradesList();
}

void ShopWindowHandler::SelectGameItemsTab() {
    if (GameItemsToggle) GameItemsToggle->SetIsOn(true);
    // Called directly too, so the right list is shown even if the toggle is missing or was already
    // on and has no change to report. Running it twice does no harm.
    ShowTab(false);
}

void ShopWindowHandler::OthersTabLockedClicked() {
    if (MainScreen()) MainScreen()->ShowWarningMessage(WarningMessages::Custom, OthersTabLockedTerm);
}

// Does nothing while the tab is locked, so code cannot open the upgrades before the player could
// by tapping.
void ShopWindowHandler::SelectOthersTab() {
    if (OthersToggle && !OthersToggle->Interactable()) return;
    if (OthersToggle) OthersToggle->SetIsOn(true);
    ShowTab(true);
}

// Sets both lists in one place, so exactly one of them is active when both exist. The toggles are
// not touched here.
void ShopWindowHandler::ShowTab(bool others) {
    if (GameItemsList) GameItemsList->SetActive(!others);
    if (UpgradesList) UpgradesList->SetActive(others);
}

}  // namespace game
