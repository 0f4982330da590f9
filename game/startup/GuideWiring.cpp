/*
 * Gathers the buttons and windows the tutorial guide points at and hands them to the step builder.
 * Windows are looked up on their layers, so they must exist before WireGuide runs. Speed boost,
 * exchange, flying bonus and shop are wrapped in adapters that give the guide one way to reach a
 * window, its close button and its action button, while the tournament window is passed as it is.
 * The context owns the adapters, and the guide receives pointers to them. Buttons are looked up
 * when asked for, not stored.
 */
#include "game/startup/GuideWiring.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/competitions/TournamentWindowHandler.h"
#include "game/rewards/CurrencyExchangeWindowHandler.h"
#include "game/rewards/FlyingBonusUfoHandler.h"
#include "game/rewards/FlyingBonusUfoWindow.h"
#include "game/rewards/SpeedBoostWindowHandler.h"
#include "game/shops/ShopWindowHandler.h"
#include "game/shops/UpgradeItemShopPanelHandler.h"
#include "game/startup/MainSceneContext.h"
#include "game/tutorial/ITutorialFlyingBonus.h"
#include "game/tutorial/ITutorialShop.h"
#include "game/tutorial/ITutorialWindow.h"
#include "game/tutorial/TutorialGuideCollaborators.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStepHandlersBuilder.h"
#include "game/ui/GameWindow.h"
#include "game/ui/LevelUpWindowHandler.h"
#include "game/ui/MainScreenButton.h"
#include "game/ui/MainScreenButtons.h"


namespace game {

namespace {

// The windows are built by their own features' wirings; the guide only reads
// them back from the layer they live on.
template <class TWindow>
TWindow* Under(engine::GameObject* layer) {
    // A missing layer gives null, just like a layer without the window, so callers need only one
    // check.
    return layer ? layer->GetComponentInChildren<TWindow>(true) : nullptr;
}

engine::Button* ButtonOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

// Every window laid out by UiLayout::MakeWindow has its close button on its frame.
engine::Button* CloseButtonOf(GameWindow& window) {
    // The path has to match the names used in the window layout; if either object is renamed, the
    // result is null and the guide has no close button for that window.
    engine::Transform* close = window.GetTransform()->Find("Frame/CloseButton");
    return close ? ButtonOf(close->GetGameObject()) : nullptr;
}

// A window with its action button and what readies it for the tutorial.
class GuideWindow : public ITutorialWindow {
public:
    GuideWindow(GameWindow& window, std::function<engine::Button*()> action, std::function<void()> prepare = {})
        : _window(&window), _action(std::move(action)), _prepare(std::move(prepare)) {}

    GameWindow* Window() override { return _window.Get(); }
    engine::Button* CloseButton() override { return _window ? CloseButtonOf(*_window) : nullptr; }
    // The callbacks given by WireGuide hold a plain window pointer, so the Ref is tested before
    // one is run. An empty Ref or a missing callback gives null.
    engine::Button* ActionButton() override { return _window && _action ? _action() : nullptr; }
    void PrepareActionForTutorial() override {
        if (_window && _prepare) _prepare();
    }

private:
    engine::Ref<GameWindow> _window;
    std::function<engine::Button*()> _action;
    std::function<void()> _prepare;
};

// Before the guide's claim the window always offers the income boost, for a
// video or crystals; the tutorial's claim is its video button, made free (and
// shown even without a video service).
class GuideFlyingBonus final : public ITutorialFlyingBonus {
public:
    GuideFlyingBonus(FlyingBonusUfoHandler& bonus, FlyingBonusUfoWindow& window) : _bonus(&bonus), _window(&window) {}

    GameWindow* Window() override { return _window.Get(); }
    engine::Button* CloseButton() override { return _window ? CloseButtonOf(*_window) : nullptr; }
    engine::Button* ActionButton() override { return _window ? ButtonOf(_window->VideoButton) : nullptr; }
    void PrepareActionForTutorial() override {
        // Has to run before the guide's claim, since it is what lets the button's reward be given
        // without a video.
        if (_window) _window->GiveRewardWithoutVideo();
    }
    void ShowBonusForTutorial() override {
        if (_bonus) _bonus->ShowBonusForTutorial();
    }
    // The flying object itself, not the window: it belongs to the handler and may be asked for
    // separately from the window's buttons.
    engine::GameObject* BonusObject() override { return _bonus ? _bonus->UfoObject : nullptr; }

private:
    engine::Ref<FlyingBonusUfoHandler> _bonus;
    engine::Ref<FlyingBonusUfoWindow> _window;
};

// The shop's upgrades tab, and the buy button of the first upgrade row in its
// default state: the next one to buy, whatever its price.
class GuideShop final : public ITutorialShop {
public:
    explicit GuideShop(ShopWindowHandler& shop) : _shop(&shop) {}

    GameWindow* Window() override { return _shop.Get(); }
    engine::Button* CloseButton() override { return _shop ? CloseButtonOf(*_shop) : nullptr; }
    engine::Button* ActionButton() override { return FirstDefaultUpgradeBuyButton(); }
    engine::Toggle* OthersTab() override { return _shop ? _shop->OthersToggle : nullptr; }
    engine::Button* FirstDefaultUpgradeBuyButton() override {
        if (!_shop) return nullptr;
        for (UpgradeItemShopPanelHandler* row : _shop->UpgradePanelsInOrder()) {
            // Hidden rows are passed over even when their state is Default. If the first row is
            // hidden, the second is in another state and the third is visible and Default, the
            // third row's button is returned.
            if (row && row->GetGameObject()->ActiveInHierarchy() &&
                row->CurrentUpgradeItemShopPanelState == UpgradeItemShopPanelState::Default)
                return row->BuyButton;
        }
        return nullptr;
    }
    // This is the address of a member of the shop window, so it must not be used after the window
    // is gone.
    engine::Event<>* ShopItemsInitialized() override { return _shop ? &_shop->ShopItemsInitialized : nullptr; }
    std::string ShopName() const override { return _shop ? _shop->GetGameObject()->Name() : std::string(); }

private:
    engine::Ref<ShopWindowHandler> _shop;
};

}  // namespace

void WireGuide(MainSceneContext& context) {
    // Without a tutorial or a parent for its step handlers there is nothing to attach the guide
    // to.
    if (!context.Tutorial || !context.TutorialParts.HandlersParent) return;
    MainScreenButtons* buttons = context.Screen.Buttons;
    engine::GameObject* popups = context.Screen.Popups;

    TutorialGuideCollaborators guide;
    guide.PlayerInfo = context.PlayerInfo;
    guide.MainScreen = context.MainScreen;
    guide.TalkingPerson = context.TalkingPerson;
    // The guide gets a pointer to the window's own event, so the level-up window has to outlive
    // the guide's use of it.
    if (LevelUpWindowHandler* window = context.Screen.LevelUp) guide.OnLevelUpWindowClosed = &window->OnWindowClosed;
    if (buttons) {
        guide.SpeedBoostButton = buttons->Button(MainScreenButton::SpeedBoost);
        guide.TournamentButton = buttons->Button(MainScreenButton::Tournament);
        guide.Tier2ExchangeButton = buttons->Button(MainScreenButton::Tier2Exchange);
        guide.ShopButton = buttons->Button(MainScreenButton::Shop);
    }
    guide.Tournament = Under<TournamentWindowHandler>(popups);

    if (auto* window = Under<SpeedBoostWindowHandler>(popups)) {
        // The window pointer is captured by value, because the local variable ends with this block
        // while the adapter lives on. The button is fetched on each call.
        guide.SpeedBoost = context.Own(
            std::make_shared<GuideWindow>(*window, [window] { return ButtonOf(window->HardCurrencyButton); }));
    }
    auto* bonus = Under<FlyingBonusUfoHandler>(context.Screen.FlyingBonusLayer);
    // The adapter needs both the handler that shows the bonus and the window that claims it; with
    // only one of them FlyingBonus is left unset.
    if (auto* window = Under<FlyingBonusUfoWindow>(popups); bonus && window) {
        guide.FlyingBonus = context.Own(std::make_shared<GuideFlyingBonus>(*bonus, *window));
    }
    if (auto* window = Under<CurrencyExchangeWindowHandler>(popups)) {
        // The second callback resets the chosen amount, so the tutorial's purchase does not start
        // from one the player had set earlier.
        guide.Exchange = context.Own(std::make_shared<GuideWindow>(
            *window, [window] { return window->BuyButton; }, [window] { window->ResetAmountTier2ToBuy(); }));
    }

    if (auto* shop = Under<ShopWindowHandler>(popups)) guide.Shop = context.Own(std::make_shared<GuideShop>(*shop));

    // Called even when some windows were not found, and only after every field of guide has been
    // filled in.
    TutorialStepHandlersBuilder::BuildGuide(context.TutorialParts, guide);
}

}  // namespace game
