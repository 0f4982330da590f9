/*
 * Gives tutorial tests a scene in which the guide's steps can be played by tapping. Fake windows
 * stand behind the interfaces the tutorial talks to, their buttons open and close a real
 * GameWindow, and counters record the calls and presses a test wants to check. The world places
 * main-screen buttons that open four of these windows, while the flying bonus window opens from
 * its own flying object. A test wires the handlers with WireGuide, gives the player a state
 * through a save, then taps and asks where the dark panel's hole is.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/economy/PlayerInfoController.h"
#include "game/tutorial/ITutorialFlyingBonus.h"
#include "game/tutorial/ITutorialShop.h"
#include "game/tutorial/TutorialGuideCollaborators.h"
#include "game/ui/GameWindow.h"
#include "tests/game/tutorial/TutorialTestWorld.h"

namespace game::testing {

// One class serves all five fake windows, so the name comes from the object it sits on, such as
// "ShopWindow".
class GuideTestWindow final : public GameWindow {
public:
    std::string WindowName() const override { return GetGameObject()->Name(); }
};

// A window of the guide as the tutorial sees it: a panel with a close button
// on its frame and one action button, both tappable, closing on the close
// button like every window. The shop's pieces (tab, upgrade rows) and the
// flying bonus's (the object, the free claim) are here too; each test uses
// what its window has.
class FakeGuideWindow final : public ITutorialShop, public ITutorialFlyingBonus {
public:
    // Builds the whole panel at once. The tap handlers capture this, so the object must stay at
    // one address; GuideWorld holds its windows as direct members.
    FakeGuideWindow(engine::GameObject& screen, const std::string& name, float y) {
        root = screen.CreateChild<engine::RectTransform>(name);
        Rect(root).SetSizeDelta({900.0f, 1000.0f});
        Rect(root).SetAnchoredPosition({0.0f, y});
        window = root->AddComponent<GuideTestWindow>();
        window->ConstructWindow(nullptr, nullptr);
        engine::GameObject* frame = root->CreateChild<engine::RectTransform>("Frame");
        Rect(frame).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        close = MakeButton(*frame, "CloseButton", {380.0f, 430.0f});
        closeTaps = close->OnClick.Subscribe([this] { window->CloseWindow(); });
        action = MakeButton(*root, "ActionButton", {0.0f, -350.0f});
        actionTaps = action->OnClick.Subscribe([this] { ++actionPresses; });
        engine::GameObject* tabObject = root->CreateChild<engine::RectTransform>("OthersTab");
        Rect(tabObject).SetSizeDelta({300.0f, 120.0f});
        Rect(tabObject).SetAnchoredPosition({200.0f, 400.0f});
        tabObject->AddComponent<engine::Image>();
        tab = tabObject->AddComponent<engine::Toggle>();
        for (int i = 0; i < 3; ++i) {
            // The rows stand at y 200, 0 and -200; at 120 high, that leaves 80 units between
            // neighbours.
            upgradeRows[i] = MakeButton(*root, "UpgradeBuyButton" + std::to_string(i), {250.0f, 200.0f - 200.0f * i});
        }
        // A child of the screen and not of the panel: the panel is inactive at first, and the
        // bonus must be visible and tappable before its window opens.
        bonus = screen.CreateChild<engine::RectTransform>(name + "Ufo");
        Rect(bonus).SetSizeDelta({200.0f, 120.0f});
        Rect(bonus).SetAnchoredPosition({-200.0f, 700.0f});
        bonus->AddComponent<engine::Image>();
        bonusTaps = bonus->AddComponent<engine::Button>()->OnClick.Subscribe([this] { window->OpenWindow(); });
        bonus->SetActive(false);
        root->SetActive(false);
    }

    // Setting missing makes the window absent while the buttons can still be fetched. It is read
    // at each call, but WireGuide asks the tournament for its window once, so there the flag has
    // to be set before wiring.
    GameWindow* Window() override { return missing ? nullptr : window; }
    engine::Button* CloseButton() override { return close; }
    engine::Button* ActionButton() override { return action; }
    void PrepareActionForTutorial() override {
        ++preparedForTutorial;
        // Without video fill the claim is hidden until the tutorial makes it free.
        action->GetGameObject()->SetActive(true);
    }
    engine::Toggle* OthersTab() override { return tab; }
    engine::Button* FirstDefaultUpgradeBuyButton() override {
        // A negative row means that no default upgrade is on offer. Otherwise the value must be 0
        // to 2, as the index is not checked: 1 gives "UpgradeBuyButton1".
        return firstDefaultRow < 0 ? nullptr : upgradeRows[firstDefaultRow];
    }
    // Nothing in this class raises the event; a test raises it through the public field.
    engine::Event<>* ShopItemsInitialized() override { return &shopItemsInitialized; }
    std::string ShopName() const override { return "TestShop"; }
    void ShowBonusForTutorial() override {
        ++bonusShownForTutorial;
        bonus->SetActive(true);
    }
    engine::GameObject* BonusObject() override { return bonus; }

    bool IsOpen() const { return window->IsOpened(); }

    static engine::RectTransform& Rect(engine::GameObject* object) {
        // Valid just for objects created with a RectTransform, as those here are.
        return static_cast<engine::RectTransform&>(object->GetTransform());
    }

    engine::GameObject* root = nullptr;
    GuideTestWindow* window = nullptr;
    engine::Button* close = nullptr;
    engine::Button* action = nullptr;
    engine::Toggle* tab = nullptr;
    engine::Button* upgradeRows[3] = {};
    engine::GameObject* bonus = nullptr;
    int firstDefaultRow = 0;
    bool missing = false;
    int actionPresses = 0;
    int preparedForTutorial = 0;
    int bonusShownForTutorial = 0;
    engine::Event<> shopItemsInitialized;

private:
    static engine::Button* MakeButton(engine::GameObject& parent, const std::string& name, engine::Vector2 at) {
        engine::GameObject* object = parent.CreateChild<engine::RectTransform>(name);
        Rect(object).SetSizeDelta({200.0f, 120.0f});
        Rect(object).SetAnchoredPosition(at);
        object->AddComponent<engine::Image>();
        return object->AddComponent<engine::Button>();
    }

    // Declared last, so they are destroyed before the fields their handlers use.
    engine::Subscription closeTaps;
    engine::Subscription actionTaps;
    engine::Subscription bonusTaps;
};

// The tutorial with every handler, a real player state (the shipped Dragons
// configuration), the main screen's four buttons of the guide (each opening
// its window) and the four windows behind them.
class GuideWorld : public TutorialWorld {
public:
    // The player and the windows are members with initialisers, so they exist before this body
    // links them to the base world and to the buttons. The screen is used unchecked: the base must
    // already have built "MainScreen".
    GuideWorld() {
        playerInfo = &player;
        engine::GameObject* screen = scene.Find("MainScreen");
        speedBoostButton = MainButton(*screen, "SpeedBoostButton", {-420.0f, 500.0f}, speedBoost);
        tournamentButton = MainButton(*screen, "TournamentButton", {-420.0f, 300.0f}, tournament);
        tier2Button = MainButton(*screen, "Tier2CurrencyPanel", {300.0f, 880.0f}, exchange);
        shopButton = MainButton(*screen, "ShopButton", {420.0f, -600.0f}, shop);
    }

    // The handlers of both builders, as the root wires them.
    void WireGuide() {
        Wire();
        TutorialGuideCollaborators guide;
        guide.PlayerInfo = &player;
        guide.TalkingPerson = canvas.TalkingPerson;
        guide.OnLevelUpWindowClosed = &onLevelUpWindowClosed;
        guide.SpeedBoostButton = speedBoostButton;
        // The fake has two interface bases; the cast settles through which one the pointer is
        // taken.
        guide.SpeedBoost = static_cast<ITutorialShop*>(&speedBoost);
        guide.FlyingBonus = &flyingBonus;
        guide.TournamentButton = tournamentButton;
        guide.Tournament = tournament.Window();
        guide.Tier2ExchangeButton = tier2Button;
        guide.Exchange = static_cast<ITutorialShop*>(&exchange);
        guide.ShopButton = shopButton;
        guide.Shop = &shop;
        TutorialStepHandlersBuilder::BuildGuide(canvas, guide);
    }

    // The save goes to the player alone; the tutorial's own progress is not loaded from it here.
    void LoadPlayer(int level, int hardCurrency, int bestCreature, std::string_view money = "1,000") {
        GameSaveDtoV2 save = TutorialPlayerSave(shared.clock, level, hardCurrency, bestCreature, money);
        player.LoadGameData(save);
    }
    // A player far enough for every step: level 3, 10 crystals, best creature 10.
    void LoadSeasonedPlayer() { LoadPlayer(3, 10, 10); }

    // The new best creature is announced and its window closed.
    void ReachBestCreature(int level) {
        // The player gets the level first, so the manager already finds the new best creature when
        // it hears that the window closed.
        player.UpdateMaxGameItemLevelReached(level);
        manager->NewGameItemMergedWindowClosed();
    }

    bool TapObject(const engine::GameObject& object) {
        return engine::testing::PointerDriver(*events).TapObject(object);
    }
    // Where the panel's hole is, in screen pixels (y down).
    engine::Vector2 HoleCentre() const {
        return *engine::testing::PointerDriver::ScreenCenterOf(*canvas.DarkPanel->Center->GetGameObject());
    }
    bool IsFramed(const engine::GameObject& target) const {
        const auto at = engine::testing::PointerDriver::ScreenCenterOf(target);
        // Read before PanelShown is tested, so the panel's centre needs a screen position even
        // when the expected answer is false.
        const engine::Vector2 hole = HoleCentre();
        // Compares centres, not sizes, with less than 2 pixels allowed on each axis: offsets of
        // 1.5 and 1 match, an offset of exactly 2 does not.
        return PanelShown() && at && std::abs(at->x - hole.x) < 2.0f && std::abs(at->y - hole.y) < 2.0f;
    }

    PlayerInfoController player{shared.Configs(), shared.clock, shared.random, GameEnvironment::Dragons};
    // The five panels share one spot on the screen, so two open at once would cover each other.
    FakeGuideWindow speedBoost{*scene.Find("MainScreen"), "SpeedBoostWindow", 0.0f};
    FakeGuideWindow flyingBonus{*scene.Find("MainScreen"), "FlyingBonusUfoWindow", 0.0f};
    FakeGuideWindow tournament{*scene.Find("MainScreen"), "TournamentWindow", 0.0f};
    FakeGuideWindow exchange{*scene.Find("MainScreen"), "CurrencyExchangeWindow", 0.0f};
    FakeGuideWindow shop{*scene.Find("MainScreen"), "ShopWindow", 0.0f};
    engine::Button* speedBoostButton = nullptr;
    engine::Button* tournamentButton = nullptr;
    engine::Button* tier2Button = nullptr;
    engine::Button* shopButton = nullptr;

private:
    engine::Button* MainButton(engine::GameObject& screen, const std::string& name, engine::Vector2 at,
                               FakeGuideWindow& window) {
        engine::GameObject* object = screen.CreateChild<engine::RectTransform>(name);
        FakeGuideWindow::Rect(object).SetSizeDelta({140.0f, 140.0f});
        FakeGuideWindow::Rect(object).SetAnchoredPosition(at);
        object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        // Opens the window directly, without asking Window(), so a tap works even while missing is
        // set. The reference stays good because the windows are members of this world.
        _mainTaps.push_back(button->OnClick.Subscribe([&window] { window.window->OpenWindow(); }));
        return button;
    }
    // Comes after the windows, so it is destroyed before the objects its handlers refer to.
    std::vector<engine::Subscription> _mainTaps;
};

}  // namespace game::testing
