/*
 * Assembles the main screen as two canvases and wires it to the player state. Build makes the
 * display first, because MainScreenButtons needs the tier-2 pill that BuildHud returns, then the
 * popup parent, the overlay, the handler and the windows. Pointers to the parts that change at run
 * time gather in one Views value, which goes to MainUiCanvasHandler once it is complete. The
 * windows first get the sound and the handler; those that need more data are constructed after the
 * handler itself. The display's helpers place boxes from the parent's top left corner, with y
 * growing downwards.
 */
#include "game/ui/MainScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/SceneBasics.h"
#include "game/common/UiLayout.h"
#include "game/core/GlobalConstants.h"
#include "game/ui/BonusEffectSplashScreenWindowHandler.h"
#include "game/ui/CameraSizeAdjuster.h"
#include "game/ui/CrossPromoAttentionHandler.h"
#include "game/ui/FreeGameItemUpgradeWindowHandler.h"
#include "game/ui/GameItemWindows.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/LevelUpWindowHandler.h"
#include "game/ui/MainScreenButtons.h"
#include "game/ui/MainScreenTimersHandler.h"
#include "game/ui/MovingSpritesEmitter.h"
#include "game/ui/NewMaxLevelGameItemReachedWindowHandler.h"
#include "game/ui/RotatingSpriteEffect.h"
#include "game/ui/SettingsWindowHandler.h"
#include "game/ui/SideMenuWindowHandler.h"
#include "game/ui/SpinnerPopupHandler.h"
#include "game/ui/WarningPopupHandler.h"
#include "game/ui/WindowBarsDimmer.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Text;
using engine::Vector2;

// A dark rounded plate behind a group of the head-up display: readable over any sky.
GameObject* HudPanel(GameObject& parent, const std::string& name, const Theme& theme, float x, float y, float w,
                     float h) {
    GameObject* panel = UiLayout::Box(parent, name, x, y, w, h);
    // The plate ignores taps, so it does not block what lies behind it. MainScreenButtons::Build
    // turns them back on for the tier-2 pill, which doubles as a button.
    UiLayout::Picture(*panel, theme, "progress_bar_bg", theme.Colors.HudPanel)->SetRaycastTarget(false);
    return panel;
}

// The label gets a box of its own, named with "Area" appended: the box fixes the position and the
// label aligns inside it. The text starts empty and stays so until the holder of the returned
// pointer sets it.
Text* HudText(GameObject& parent, const std::string& name, const Theme& theme, float x, float y, float w, float h,
              float size, engine::Color color, Text::Anchor anchor = Text::Anchor::MiddleLeft) {
    GameObject* area = UiLayout::Box(parent, name + "Area", x, y, w, h);
    return UiLayout::Label(*area, name, theme, "", size, color, anchor, true);
}

GameObject* HudIcon(GameObject& parent, const std::string& name, const Theme& theme, const char* sprite,
                    engine::Color fallback, float x, float y, float size) {
    GameObject* icon = UiLayout::Box(parent, name, x, y, size, size);
    UiLayout::Icon(*icon, theme, sprite, fallback);
    return icon;
}

// A currency pill: icon on the left end, amount beside it.
Text* CurrencyPill(GameObject& hud, const std::string& name, const Theme& theme, const char* sprite,
                   engine::Color color, float x, float y, GameObject** icon, GameObject** panelOut = nullptr) {
    // The icon covers 6 to 90 across the 236-unit pill and the text runs from 96 to 226, which
    // leaves 10 units free on the right.
    GameObject* panel = HudPanel(hud, name, theme, x, y, 236.0f, 96.0f);
    // The panel pointer is optional, but the icon pointer is written without a check, so a caller
    // with no use for the icon still passes an address.
    if (panelOut) *panelOut = panel;
    *icon = HudIcon(*panel, "Icon", theme, sprite, color, 6.0f, 6.0f, 84.0f);
    return HudText(*panel, "Text", theme, 96.0f, 0.0f, 130.0f, 96.0f, theme.Sizes.Hud, theme.Colors.Text);
}

// Returns the tier-2 currency pill, which becomes the exchange's button.
GameObject* BuildHud(GameObject& safeArea, const Theme& theme, MainUiCanvasHandler::Views& views) {
    GameObject* hud = UiLayout::Box(safeArea, "Hud", 0.0f, 0.0f, 1080.0f, theme.Layout.HudHeight);

    // Level and experience, top left.
    views.LevelRoot = HudPanel(*hud, "LevelRoot", theme, 24.0f, 24.0f, 500.0f, 120.0f);
    // At 132 units on a 120-unit plate, the star sticks out by 6 above, below and to the left. The
    // level number is its child and stays centred on it.
    GameObject* star = HudIcon(*views.LevelRoot, "LevelStar", theme, "button_round", theme.Colors.ButtonBlue, -6.0f,
                               -6.0f, 132.0f);
    views.LevelText = UiLayout::Label(*star, "LevelText", theme, "1", theme.Sizes.Hud, theme.Colors.Text,
                                      Text::Anchor::MiddleCenter, true);
    GameObject* levelCaption = UiLayout::Box(*views.LevelRoot, "CaptionArea", 140.0f, 10.0f, 330.0f, 48.0f);
    UiLayout::Localize(*UiLayout::Label(*levelCaption, "Caption", theme, "", theme.Sizes.Caption,
                                        theme.Colors.Experience, Text::Anchor::MiddleLeft, true),
                       theme, "Hud_Experience");
    GameObject* barArea = UiLayout::Box(*views.LevelRoot, "ExperienceArea", 140.0f, 62.0f, 334.0f, 40.0f);
    views.ExperienceBar = UiLayout::MakeBar(*barArea, "ExperienceBar", theme, {334.0f, 40.0f}).Value;

    // Crystals and the tier-2 currency, top right.
    GameObject* tier2Icon = nullptr;
    // tier2Icon only satisfies CurrencyPill's icon parameter and is dropped; the panel is kept
    // because Build turns it into the exchange button.
    GameObject* tier2Panel = nullptr;
    views.Tier2CurrencyText = CurrencyPill(*hud, "Tier2CurrencyPanel", theme, "icon_tier2_currency",
                                           theme.Colors.Tier2Currency, 560.0f, 36.0f, &tier2Icon, &tier2Panel);
    views.HardCurrencyText = CurrencyPill(*hud, "HardCurrencyPanel", theme, "icon_hard_currency",
                                          theme.Colors.HardCurrency, 820.0f, 36.0f, &views.HardCurrencyIcon);

    // Money and income, the centre of attention.
    GameObject* money = HudPanel(*hud, "MoneyPanel", theme, 196.0f, 168.0f, 688.0f, 160.0f);
    // Made before MoneyIcon, so the 260-unit rotating picture lies behind the 132-unit icon and
    // shows around it.
    views.IncomeBoostParticles = UiLayout::Box(*money, "IncomeBoostParticles", -40.0f, -50.0f, 260.0f, 260.0f);
    UiLayout::Icon(*views.IncomeBoostParticles, theme, "merge_ray_1", theme.Colors.Money.WithAlpha(0.6f));
    views.IncomeBoostParticles->AddComponent<RotatingSpriteEffect>();
    views.SoftCurrencyIconBoard = HudIcon(*money, "MoneyIcon", theme, "icon_money", theme.Colors.Money, 14.0f, 14.0f, 132.0f);
    views.MoneyText = HudText(*money, "MoneyText", theme, 160.0f, 6.0f, 510.0f, 92.0f, theme.Sizes.Title,
                              theme.Colors.Money);
    views.IncomeText = HudText(*money, "IncomeText", theme, 162.0f, 96.0f, 510.0f, 52.0f, theme.Sizes.HudSmall,
                               theme.Colors.Text);
    // The money counts up every frame while income arrives: drawn from glyphs, not a raster per value.
    views.MoneyText->SetCounter(true);
    views.IncomeText->SetCounter(true);

    // The speed multiplier, left of the money: shown only while flights are faster. The boost's
    // button with its timer stands apart, in the left column (MainScreenButtons).
    views.SpeedMultiplierContainer = HudPanel(*hud, "SpeedBoostPanel", theme, 24.0f, 168.0f, 160.0f, 160.0f);
    HudIcon(*views.SpeedMultiplierContainer, "Icon", theme, "icon_speed_boost", theme.Colors.ButtonBlue, 40.0f, 10.0f,
            80.0f);
    views.SpeedMultiplierText =
        HudText(*views.SpeedMultiplierContainer, "MultiplierText", theme, 0.0f, 92.0f, 160.0f, 56.0f,
                theme.Sizes.HudSmall, theme.Colors.Tier2Currency, Text::Anchor::MiddleCenter);

    // The income multiplier, right of the money.
    GameObject* incomePanel = HudPanel(*hud, "IncomeMultiplierPanel", theme, 896.0f, 168.0f, 160.0f, 160.0f);
    // This plate completes the row: 24 to 184, 196 to 884 and 896 to 1056, with 12 units between
    // neighbours. Widening one means moving the others.
    HudIcon(*incomePanel, "Icon", theme, "icon_income_boost", theme.Colors.Money, 40.0f, 10.0f, 80.0f);
    views.IncomeMultiplierText = HudText(*incomePanel, "MultiplierText", theme, 0.0f, 92.0f, 160.0f, 56.0f,
                                         theme.Sizes.HudSmall, theme.Colors.Text, Text::Anchor::MiddleCenter);
    return tier2Panel;
}

// The money shown at the top left over windows that cover the board.
void BuildTopLeftMoney(GameObject& safeArea, const Theme& theme, MainUiCanvasHandler::Views& views) {
    // The rectangle equals LevelRoot's, 500 by 120 at 24, 24, so on the overlay canvas this plate
    // stands where the level display is. Change both together.
    views.MoneyRoot = HudPanel(safeArea, "MoneyRoot", theme, 24.0f, 24.0f, 500.0f, 120.0f);
    views.SoftCurrencyIconTopLeft = HudIcon(*views.MoneyRoot, "MoneyIcon", theme, "icon_money", theme.Colors.Money,
                                            8.0f, 8.0f, 104.0f);
    views.TopLeftMoneyText = HudText(*views.MoneyRoot, "MoneyText", theme, 124.0f, 0.0f, 360.0f, 120.0f,
                                     theme.Sizes.Heading, theme.Colors.Money);
    views.TopLeftMoneyText->SetCounter(true);
    views.MoneyRoot->SetActive(false);
}

// Three bars on a round button: the menu.
GameObject* BuildSideMenuButton(GameObject& safeArea, const Theme& theme) {
    const float size = theme.Layout.SideButton;
    engine::Button* button = UiLayout::MakeIconButton(safeArea, "SideMenuButton", theme, "button_round",
                                                      theme.Colors.ButtonBlue, {size, size});
    auto& rect = UiLayout::RectOf(*button->GetGameObject());
    // Anchor and pivot are both the top right corner, so the offset counts from there: 24 units in
    // and 20 below the display band. MainScreenButtons starts its rows from the same HudHeight +
    // 20, so the two must agree.
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({1.0f, 1.0f});
    rect.SetAnchoredPosition({-24.0f, -(theme.Layout.HudHeight + 20.0f)});
    for (int i = 0; i < 3; ++i) {
        // Here y points up: i = 0, 1, 2 gives 34, 4 and -26, so the bars, 13 units thick, have 17
        // between them and spread evenly about a point 4 units above the middle.
        GameObject* bar = UiLayout::Place(*button->GetGameObject(), "Bar" + std::to_string(i), {0.5f, 0.5f},
                                          {0.5f, 0.5f}, {0.0f, 30.0f - 30.0f * static_cast<float>(i) + 4.0f},
                                          {size * 0.46f, 13.0f});
        bar->AddComponent<engine::Image>(nullptr, engine::Color::White())->SetRaycastTarget(false);
    }
    return button->GetGameObject();
}

// Makes one currency stream. Soft and hard currency differ only in sprite and end sound, so a
// change to the curves here alters both. With the easing below, a particle has covered 87.5 % of
// its way at half time.
MovingSpritesEmitter* Emitter(GameObject& canvas, const std::string& name, const Theme& theme, const char* sprite,
                              SoundId endSound, const MainScreenBuilder::Collaborators& c) {
    GameObject* object = UiLayout::Stretched(canvas, name);
    auto* emitter = object->AddComponent<MovingSpritesEmitter>();
    emitter->ParticleSprite = theme.Sprite(sprite);
    emitter->ParticleEndSound = endSound;
    // Out fast and settle into the counter; a little sideways wobble so the stream reads as coins, not a line.
    emitter->EasingCurve = [](float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); };
    // Grows from 0.4 at the start to about full size by t = 0.15, then shrinks slowly to 0.7 on
    // arrival.
    emitter->ScalingCurve = [](float t) { return t < 0.15f ? 0.4f + 4.0f * t : 1.0f - 0.3f * t; };
    // Each curve is 0 at t = 0 and t = 1, so the wobble shifts neither the start nor the target.
    // At t = 0.5 the first gives 30 and the second -22.5, while the third keeps a straight path.
    emitter->DistortionCurvesY = {[](float t) { return 120.0f * t * (1.0f - t); },
                                  [](float t) { return -90.0f * t * (1.0f - t); },
                                  [](float) { return 0.0f; }};
    emitter->Construct(c.Audio, c.Random);
    return emitter;
}

}  // namespace

// PlayerInfo, Configs and Look are dereferenced without a check and must be set. The order of
// steps matters: objects made later under one parent lie above earlier ones, and several steps use
// pointers from earlier ones.
MainScreenBuilder::MainScreen MainScreenBuilder::Build(engine::Scene& scene, const Collaborators& c) {
    MainScreen out;
    const Theme& theme = *c.Look;
    const engine::Screen* screen = c.Screen;
    if (!screen) {
        // Kept in the result, because the safe-area helpers and the camera adjuster are handed
        // this screen by reference, and one owned only by this function would be gone once Build
        // returns.
        out.OwnScreen = std::make_shared<engine::Screen>();
        screen = out.OwnScreen.get();
    }
    // One state shared by both CanvasSafeAreaHelper components, so display and overlay work from
    // the same safe-area data.
    out.SafeAreaState = std::make_shared<CanvasSafeAreaHelper::State>();

    // ---- The canvas of the display and the windows ----
    out.Canvas = SceneBasics::AddScreenCanvas(scene, "MainUiCanvas", GlobalConstants::RenderingLayers::PopupCanvas);
    out.SafeArea = UiLayout::Stretched(*out.Canvas, "SafeArea");
    // Collects the pointers the handler will drive. BuildHud, the buttons, the popup parent and
    // BuildTopLeftMoney each add their part, and all of it must be in place before SetViews below.
    MainUiCanvasHandler::Views views;
    GameObject* tier2Panel = BuildHud(*out.SafeArea, theme, views);
    out.SideMenuButton = BuildSideMenuButton(*out.SafeArea, theme);
    out.MoneyText = views.MoneyText;
    out.Buttons = MainScreenButtons::Build(*out.Canvas, *out.SafeArea, *tier2Panel, theme);
    const SpeedBoostButtonParts speedBoost = out.Buttons->SpeedBoostButton();
    views.SpeedBoostButtonIcon = speedBoost.Icon;
    views.SpeedBoostTimerText = speedBoost.TimerText;
    views.SpeedBoostProgressBar = speedBoost.ProgressBar;
    views.TournamentRankText = out.Buttons->TournamentPlaceText();
    views.QuestBadge = out.Buttons->Badge(MainScreenButton::Achievements);
    views.FreeSpinBadge = out.Buttons->Badge(MainScreenButton::LuckyWheel);
    views.FreeGameItemBadge = out.Buttons->Badge(MainScreenButton::Shop);
    views.FreeGameItemBar = out.Buttons->FreeGameItemBar();
    // The flying bonus crosses the screen over the display and under every window.
    out.FlyingBonusLayer = UiLayout::Stretched(*out.Canvas, "FlyingBonusLayer");
    GameObject* popups = UiLayout::Stretched(*out.Canvas, "PopupWindowsParent");
    views.PopupWindowsParent = popups;
    out.Popups = popups;
    out.Canvas->AddComponent<CanvasSafeAreaHelper>()->Construct(out.SafeAreaState, *screen);

    // ---- The overlay: money over windows, warnings, flying currency, splash, spinner ----
    out.OverlayCanvas = SceneBasics::AddScreenCanvas(scene, "MainUiOverlayCanvas",
                                                     GlobalConstants::RenderingLayers::FullScreenGlobalCanvas);
    GameObject* overlaySafeArea = UiLayout::Stretched(*out.OverlayCanvas, "SafeArea");
    BuildTopLeftMoney(*overlaySafeArea, theme, views);
    GameObject* warningRoot = UiLayout::Stretched(*overlaySafeArea, "Warning");
    out.Warning = WarningPopupHandler::Build(*warningRoot, theme);
    out.SoftCurrencyEmitter = Emitter(*out.OverlayCanvas, "SoftCurrencyEmitter", theme, "icon_money",
                                      SoundId::CoinsFinishCashOut, c);
    out.HardCurrencyEmitter = Emitter(*out.OverlayCanvas, "HardCurrencyEmitter", theme, "icon_hard_currency",
                                      SoundId::HardCurrencyGained, c);
    GameObject* splashRoot = UiLayout::Stretched(*out.OverlayCanvas, "Splash");
    out.Splash = BonusEffectSplashScreenWindowHandler::Build(*splashRoot, theme);
    GameObject* spinnerRoot = UiLayout::Stretched(*out.OverlayCanvas, "SpinnerRoot");
    out.Spinner = SpinnerPopupHandler::Build(*spinnerRoot, theme);
    out.OverlayCanvas->AddComponent<CanvasSafeAreaHelper>()->Construct(out.SafeAreaState, *screen);

    // ---- The handler and its beat ----
    out.Timers = out.Canvas->AddComponent<MainScreenTimersHandler>();
    // Added before the windows, since ConstructWindow needs this pointer, but given its own data
    // only after them.
    out.Main = out.Canvas->AddComponent<MainUiCanvasHandler>();

    // ---- Windows ----
    out.InfoMessage = InfoMessageWindowHandler::Build(*popups, theme);
    out.LevelUp = LevelUpWindowHandler::Build(*popups, theme);
    out.NewMaxLevel = NewMaxLevelGameItemReachedWindowHandler::Build(*popups, theme);
    out.FreeUpgrade = FreeGameItemUpgradeWindowHandler::Build(*popups, theme);
    out.Settings = SettingsWindowHandler::Build(*popups, theme);
    out.SideMenu = SideMenuWindowHandler::Build(*popups, theme);
    // All six windows built above go through this shared step ahead of any Construct of their own.
    // A window added to this builder must join the list too, or it would lack the sound and the
    // main-screen handler.
    for (GameWindow* window : std::initializer_list<GameWindow*>{out.InfoMessage, out.LevelUp, out.NewMaxLevel,
                                                                 out.FreeUpgrade, out.Settings, out.SideMenu})
        window->ConstructWindow(c.Audio, out.Main);

    out.ItemWindows = out.Canvas->AddComponent<GameItemWindows>();
    out.ItemWindows->Construct(out.NewMaxLevel, out.FreeUpgrade);

    // A copy, because the collaborators are const. A clock already set in Sources wins; otherwise
    // the general one is used, and with neither it stays null.
    MainUiCanvasHandler::Sources sources = c.Sources;
    if (!sources.Clock) sources.Clock = c.Clock;
    out.Main->SetViews(views);
    out.Main->SetWarningPopup(out.Warning);
    out.Main->SetSplash(out.Splash);
    out.Main->SetCurrencyEmitters(out.SoftCurrencyEmitter, out.HardCurrencyEmitter);
    out.Main->SetSources(sources);
    // Runs after the setters, so views, popup, splash, emitters and sources are in place when the
    // handler receives the player state and the timers.
    out.Main->Construct(*c.PlayerInfo, out.Timers);
    out.LevelUp->Construct(*c.PlayerInfo, *c.Configs);
    out.NewMaxLevel->Construct(*c.PlayerInfo, *c.Configs, c.Skeletons, c.Settings);
    // Takes the info window as well, so InfoMessage must have been built by now.
    out.FreeUpgrade->Construct(*c.PlayerInfo, *c.Configs, c.Skeletons, c.Video, out.InfoMessage);
    out.Settings->Construct(c.AudioSwitch, c.UrlOpener, c.VersionText, c.PrivacyPolicyUrl);
    // Settings is the one menu entry that gets its window here; a window for any other entry has
    // to be set from elsewhere.
    out.SideMenu->SetEntryWindow(SideMenuWindowHandler::Entry::Settings, out.Settings);

    // The cross-promotion entry carries its badge; the entry stays hidden until its window exists.
    GameObject* crossPromo = out.SideMenu->EntryObject(SideMenuWindowHandler::Entry::CrossPromo);
    GameObject* badge = out.SideMenu->EntryBadge(SideMenuWindowHandler::Entry::CrossPromo);
    out.CrossPromoBadge = crossPromo->AddComponent<CrossPromoAttentionHandler>();
    out.CrossPromoBadge->Construct(*c.PlayerInfo, *badge);

    auto* sideMenuButton = out.SideMenuButton->GetComponent<engine::Button>();
    // The lambda copies this raw pointer instead of capturing out, a local that ends with Build.
    // Giving the subscription to Main lets the tap handler outlast this function.
    SideMenuWindowHandler* sideMenu = out.SideMenu;
    out.Main->KeepSubscription(sideMenuButton->OnClick.Subscribe([sideMenu] { sideMenu->OpenWindow(); }));

    // Without a camera neither component is added. The orthographic size is read once, here, and
    // passed on, so the camera must already be set up when Build is called.
    if (c.MainCamera) {
        auto* adjuster = c.MainCamera->GetGameObject()->AddComponent<CameraSizeAdjuster>();
        adjuster->Construct(*c.MainCamera, *screen, c.MainCamera->OrthographicSize());
        c.MainCamera->GetGameObject()->AddComponent<WindowBarsDimmer>()->Construct(*c.MainCamera, *out.Main,
                                                                                   theme.Colors.Backdrop);
    }
    return out;
}

}  // namespace game
