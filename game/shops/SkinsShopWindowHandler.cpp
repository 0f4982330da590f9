/*
 * Builds and runs a two-tab window: a scrolling list of platform skins and a carousel showing one
 * background at a time. Build creates the widgets and subscribes to their events, Construct then
 * supplies the services, and each opening redraws both pages. Taps are forwarded to the skins
 * applier, the economy or the rewarded video, and after a choice or purchase the page is redrawn
 * from current ownership instead of being patched. The displayed background index is shared by the
 * whole carousel: arrows and dots change it, while select and buy act on it.
 */
#include "game/shops/SkinsShopWindowHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/ViewList.h"
#include "engine/ui/ViewTemplate.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/common/VelkStaticHelpers.h"
#include "game/economy/PlayerInfoController.h"
#include "game/shops/ISkinsApplier.h"
#include "game/shops/PlatformSkinPanelHandler.h"
#include "game/shops/ShopPieces.h"
#include "game/ui/IRewardedVideo.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/visuals/BackgroundSkins.h"
#include "game/visuals/PlatformsSkins.h"

namespace game {

namespace {

// Neighbouring dots are 56 + 22 = 78 apart, centre to centre. EnsureIndicators uses both values to
// centre the row.
constexpr float DotSize = 56.0f;
constexpr float DotGap = 22.0f;

// A page dot: the grey dot, and the lit one as the toggle's mark.
engine::Toggle* MakeDot(engine::GameObject& group, const std::string& name, const Theme& theme,
                        engine::ToggleGroup& toggles) {
    // Every dot is created at the same spot; EnsureIndicators spreads them out afterwards.
    engine::GameObject* dot = UiLayout::Place(group, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {DotSize, DotSize});
    // The dot itself takes the touch (icons do not).
    UiLayout::Icon(*dot, theme, "carousel_dot_off", theme.Colors.ButtonGrey)->SetRaycastTarget(true);
    engine::GameObject* on = UiLayout::Stretched(*dot, "On");
    engine::Image* mark = UiLayout::Icon(*on, theme, "carousel_dot_on", theme.Colors.ButtonBlue);
    // The mark is stretched over the dot, so it has to let touches through to the toggle
    // underneath.
    mark->SetRaycastTarget(false);
    auto* toggle = dot->AddComponent<engine::Toggle>();
    toggle->SetMarkGraphic(mark);
    toggle->SetGroup(&toggles);
    return toggle;
}

}  // namespace

// Leaves the window inactive, with one page dot and only a template for the platform rows; the
// rest is made once Construct has set the world and its skin lists can be read. The theme is kept
// by pointer for making later dots, so it must outlive the window.
SkinsShopWindowHandler* SkinsShopWindowHandler::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window =
        UiLayout::MakeWindow(parent, "SkinsShopWindow", theme, {theme.Space.WindowWidth, 1640.0f}, "Window_SkinsShop");
    auto* handler = window.Root->AddComponent<SkinsShopWindowHandler>();
    handler->_theme = &theme;
    engine::GameObject& body = *window.Body;  // 860 wide

    const auto tabs = ShopPieces::MakeTabs(body, theme, {"SkinsShop_Platforms", "SkinsShop_Backgrounds"}, 860.0f);
    handler->PlatformsToggle = tabs[0];
    handler->BackgroundsToggle = tabs[1];
    // The callback also receives false when a tab goes off. Ignoring that leaves the page switch
    // to the tab that was turned on.
    handler->Keep(tabs[0]->OnValueChanged.Subscribe([handler](bool on) {
        if (on) handler->ShowTab(false);
    }));
    handler->Keep(tabs[1]->OnValueChanged.Subscribe([handler](bool on) {
        if (on) handler->ShowTab(true);
    }));

    const ShopPieces::List platforms =
        ShopPieces::MakeList(body, "PlatformsList", 0.0f, 150.0f, 860.0f, 1290.0f, 14.0f);
    handler->PlatformsPage = platforms.Scroll->GetGameObject();
    handler->PlatformsScroll = platforms.Scroll;
    // The template bears the name of row 0, in the same prefix-plus-index scheme by which
    // BuildPlatformsList and PlatformPanel find rows. Changing one of them alone would break the
    // lookup.
    engine::ViewTemplate::Create(platforms.Content->GetTransform(), std::string(PanelTransformName) + "0",
                                 [&theme](engine::Transform& rowParent, const std::string& name) {
                                     return PlatformSkinPanelHandler::Build(rowParent, name, theme);
                                 });

    engine::GameObject* page = UiLayout::Box(body, "BackgroundsPage", 0.0f, 150.0f, 860.0f, 1290.0f);
    handler->BackgroundsPage = page;
    engine::GameObject* frame = UiLayout::Box(*page, "BackgroundFrame", 160.0f, 10.0f, 540.0f, 960.0f);
    UiLayout::Picture(*frame, theme, "panel", theme.Colors.WindowRim);
    engine::GameObject* picture = UiLayout::Stretched(*frame, "BackgroundImage");
    // An inset of 12 on each side leaves 516 by 936 for the picture inside the 540 by 960 frame,
    // so the rim stays visible around it.
    UiLayout::RectOf(*picture).SetOffsetMin({12.0f, 12.0f});
    UiLayout::RectOf(*picture).SetOffsetMax({-12.0f, -12.0f});
    handler->BackgroundImage = picture->AddComponent<engine::Image>(nullptr, engine::Color::White());
    handler->BackgroundImage->SetRaycastTarget(false);

    const engine::Vector2 arrowSize{130.0f, 130.0f};
    engine::Button* left =
        UiLayout::MakeIconButton(*page, "LeftArrow", theme, "carousel_arrow_left", theme.Colors.ButtonBlue, arrowSize);
    // Both arrows hang from the page's top corners. They sit 490 down, level with the middle of
    // the frame, which starts at 10 and is 960 high (10 + 480).
    UiLayout::RectOf(*left->GetGameObject()).SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    UiLayout::RectOf(*left->GetGameObject()).SetAnchoredPosition({80.0f, -490.0f});
    handler->Keep(left->OnClick.Subscribe([handler] { handler->ChangeBackgroundSkinLeft(); }));
    engine::Button* right = UiLayout::MakeIconButton(*page, "RightArrow", theme, "carousel_arrow_right",
                                                     theme.Colors.ButtonBlue, arrowSize);
    UiLayout::RectOf(*right->GetGameObject()).SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    UiLayout::RectOf(*right->GetGameObject()).SetAnchoredPosition({-80.0f, -490.0f});
    handler->Keep(right->OnClick.Subscribe([handler] { handler->ChangeBackgroundSkinRight(); }));

    handler->IndicatorsGroup = UiLayout::Box(*page, "Indicators", 0.0f, 990.0f, 860.0f, 80.0f);
    auto* dots = handler->IndicatorsGroup->AddComponent<engine::ToggleGroup>();
    // This dot is made here because EnsureIndicators takes a single child as the sign that the
    // others are still to be created, and copies none of its setup from elsewhere. It stands for
    // index 0, the initial displayed index, and so starts lit.
    engine::Toggle* first = MakeDot(*handler->IndicatorsGroup, IndicatorName, theme, *dots);
    first->SetIsOnWithoutNotify(true);
    handler->Keep(first->OnValueChanged.Subscribe([handler](bool on) {
        if (on) handler->OnSelectDisplayedBackgroundSkinClicked();
    }));

    engine::GameObject* buttons = UiLayout::Box(*page, "Buttons", 230.0f, 1100.0f, 400.0f, 150.0f);
    const engine::Vector2 size{400.0f, theme.Space.ButtonHeight};
    // Buy and select share this box and the same size; RefreshBackgroundCarousel shows at most one
    // of them at a time.
    const auto buy = ShopPieces::MakePriceButton(*buttons, "BuyButton", theme, UiLayout::ButtonStyle::Orange,
                                                 "icon_hard_currency", theme.Colors.HardCurrency, size);
    handler->BackgroundBuyButton = buy.Tap;
    handler->BackgroundPriceText = buy.Price;
    handler->Keep(buy.Tap->OnClick.Subscribe([handler] { handler->BuyBackgroundSkinForHardCurrencyClicked(); }));
    handler->BackgroundSelectButton =
        UiLayout::MakeButton(*buttons, "SelectButton", theme, UiLayout::ButtonStyle::Green, "SkinsShop_Select", size);
    handler->BackgroundSelectCaption =
        handler->BackgroundSelectButton->GetGameObject()->GetComponentInChildren<engine::LocalizedText>(true);
    handler->Keep(
        handler->BackgroundSelectButton->OnClick.Subscribe([handler] { handler->SelectBackgroundSkinClicked(); }));
    // The platforms page is left active, so it is the first tab the player sees.
    page->SetActive(false);

    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

// Must run before the window opens, or OnWindowOpening logs an error and fills nothing. The
// services are held as raw pointers and have to outlive their use here.
void SkinsShopWindowHandler::Construct(PlayerInfoController& playerInfo, ISkinsApplier& skins, GameEnvironment world,
                                       SkinSprites sprites, IRewardedVideo* video,
                                       InfoMessageWindowHandler* infoMessage, engine::GameObject* attentionBadge) {
    _playerInfo = &playerInfo;
    _skins = &skins;
    _world = world;
    _sprites = std::move(sprites);
    _video = video;
    _infoMessage = infoMessage;
    _attentionBadge = attentionBadge;
    // OffersBackgrounds reads _world, so this has to come after the assignment above.
    if (BackgroundsToggle) BackgroundsToggle->GetGameObject()->SetActive(OffersBackgrounds());
}

// The first opening sets the player's flag and hides the badge directly, since the badge's own
// handler does not watch the flag and would change only at its next Refresh. Later openings skip
// both steps.
void SkinsShopWindowHandler::OpenWindow() {
    if (_playerInfo && !_playerInfo->OpenedSkinsWindow) {
        _playerInfo->OpenedSkinsWindow = true;
        if (_attentionBadge) _attentionBadge->SetActive(false);
    }
    GameWindow::OpenWindow();
}

void SkinsShopWindowHandler::OnWindowOpening() {
    if (!_playerInfo || !_skins) {
        engine::Log::Error("SkinsShopWindowHandler opened before it was constructed.");
        return;
    }
    // Without backgrounds the window must not come up on their page. In the other worlds nothing
    // here resets the tab, so the one used last stays chosen.
    if (!OffersBackgrounds()) SelectPlatformsTab();
    BuildPlatformsList();
    RefreshBackgroundCarousel();
}

// Redraws the whole list, not just the row that was tapped, because choosing one skin also changes
// the row of the skin chosen before.
void SkinsShopWindowHandler::BuildPlatformsList() {
    if (!_skins || !PlatformsScroll || !PlatformsScroll->Content()) return;
    engine::Transform& parent = *PlatformsScroll->Content();
    const auto skins = PlatformsSkins::SkinsListForEnvironments(_world);
    int index = 0;
    for (const PlatformSkin& skin : skins) {
        // The index advances even when a row turns out to be unusable and is skipped, so after the
        // loop it equals the number of skins.
        engine::GameObject* view =
            VelkStaticHelpers::GetOrCreateViewForItemInListByIndex(parent, PanelTransformName, index++);
        auto* panel = view ? view->GetComponent<PlatformSkinPanelHandler>() : nullptr;
        if (!panel) continue;
        // The callbacks outlive this loop and its local list, so they capture the id by value and
        // not the skin.
        const int id = skin.SkinId;
        panel->WireButtons([this, id] { SelectPlatformSkinClicked(id); },
                           [this, id] { BuyPlatformSkinForHardCurrencyClicked(id); },
                           [this, id] { BuyPlatformSkinForAdsClicked(id); });
        // Ownership and selection are asked anew on each pass, which is how a purchase or choice
        // made a moment earlier reaches the row.
        PlatformSkinPanelState state = PlatformSkinPanelHandler::StateFor(
            _skins->IsPlatofrmSkinOwned(id), _skins->IsPlatofrmSkinSelected(id), skin.HardCurrencyPrice);
        panel->Init(state, skin, _sprites ? _sprites(skin.SpriteName) : nullptr);
        // Without a video service a free skin cannot be had: show it, but offer no button that cannot work.
        if (state == PlatformSkinPanelState::OnlyForWatchingAds && !_video && panel->BuyFreeAdsButton)
            panel->BuyFreeAdsButton->SetInteractable(false);
    }
    // Rows from this index on belong to no skin, for example those left over from a longer list.
    VelkStaticHelpers::CleanUnusedChildsOfViewList(parent, index, false);
}

// Creates the missing dots once, in skin order, so that dot i stands for skin i. With only the
// first dot present and a count of 4, it adds dots 1 to 3; later calls just position what is
// there.
void SkinsShopWindowHandler::EnsureIndicators(int count) {
    if (!IndicatorsGroup || !_theme) return;
    engine::Transform& group = IndicatorsGroup->GetTransform();
    if (group.ChildCount() == 1 && count > 1) {
        auto* toggles = IndicatorsGroup->GetComponent<engine::ToggleGroup>();
        for (int i = 1; i < count; ++i) {
            engine::Toggle* dot =
                MakeDot(*IndicatorsGroup, std::string(IndicatorName) + "_" + std::to_string(i), *_theme, *toggles);
            dot->SetIsOnWithoutNotify(false);
            Keep(dot->OnValueChanged.Subscribe([this](bool on) {
                if (on) OnSelectDisplayedBackgroundSkinClicked();
            }));
        }
    }
    // Centres the row around the middle of the group. Three dots take 3 * 56 + 2 * 22 = 212, so
    // their centres fall at -106 + 28 = -78, then 0 and 78.
    const int shown = group.ChildCount();
    const float width = shown * DotSize + (shown - 1) * DotGap;
    for (int i = 0; i < shown; ++i) {
        UiLayout::RectOf(*group.GetChild(i)->GetGameObject())
            .SetAnchoredPosition({-width * 0.5f + DotSize * 0.5f + i * (DotSize + DotGap), 0.0f});
    }
}

// Brings the dots, picture and buttons in line with the displayed index. With an empty skin list
// it returns early and leaves the page as it was.
void SkinsShopWindowHandler::RefreshBackgroundCarousel() {
    if (!_skins) return;
    const auto skins = BackgroundSkins::SkinsListForEnvironments(_world);
    const int count = static_cast<int>(skins.size());
    if (count == 0) return;
    // The index survives between openings and may not fit the current world's list, so a value out
    // of range falls back to the first skin.
    if (_currentBackgroundSkinIndexDisplayed < 0 || _currentBackgroundSkinIndexDisplayed >= count)
        _currentBackgroundSkinIndexDisplayed = 0;
    // Has to come before Indicators, or newly made dots would be missing from the loop that lights
    // them.
    EnsureIndicators(count);
    const auto dots = Indicators();
    _refreshingIndicators = true;
    for (int i = 0; i < static_cast<int>(dots.size()); ++i)
        dots[i]->SetIsOnWithoutNotify(i == _currentBackgroundSkinIndexDisplayed);
    _refreshingIndicators = false;

    const BackgroundSkin& skin = skins[static_cast<std::size_t>(_currentBackgroundSkinIndexDisplayed)];
    if (BackgroundImage) BackgroundImage->SetSprite(_sprites ? _sprites(skin.SpriteName) : nullptr);
    // Both buttons go off first, then one branch turns its own back on: select for an owned skin,
    // buy for one not owned. The skin in use keeps its select button, disabled and captioned as
    // selected.
    if (BackgroundBuyButton) BackgroundBuyButton->GetGameObject()->SetActive(false);
    if (BackgroundSelectButton) BackgroundSelectButton->GetGameObject()->SetActive(false);
    if (_skins->IsBackgroundSkinOwned(skin.SkinId)) {
        const bool selected = _skins->IsBackgroundSkinSelected(skin.SkinId);
        if (BackgroundSelectButton) {
            BackgroundSelectButton->GetGameObject()->SetActive(true);
            BackgroundSelectButton->SetInteractable(!selected);
        }
        if (BackgroundSelectCaption)
            BackgroundSelectCaption->SetTerm(selected ? "SkinsShop_Selected" : "SkinsShop_Select");
    } else if (BackgroundBuyButton) {
        BackgroundBuyButton->GetGameObject()->SetActive(true);
        if (BackgroundPriceText) BackgroundPriceText->SetText(std::to_string(skin.HardCurrencyPrice));
    }
}

// Toggles are returned in child order, and callers use the position as the skin index. A child
// without a Toggle would be left out and shift those after it, so the group must hold nothing but
// dots.
std::vector<engine::Toggle*> SkinsShopWindowHandler::Indicators() const {
    std::vector<engine::Toggle*> dots;
    if (!IndicatorsGroup) return dots;
    const engine::Transform& group = IndicatorsGroup->GetTransform();
    for (int i = 0; i < group.ChildCount(); ++i)
        if (auto* toggle = group.GetChild(i)->GetGameObject()->GetComponent<engine::Toggle>()) dots.push_back(toggle);
    return dots;
}

PlatformSkinPanelHandler* SkinsShopWindowHandler::PlatformPanel(int index) const {
    if (!PlatformsScroll || !PlatformsScroll->Content()) return nullptr;
    engine::GameObject* view =
        engine::ViewList::FindChild(*PlatformsScroll->Content(), PanelTransformName + std::to_string(index));
    // A hidden row counts as absent, because it may be a leftover that no longer stands for a
    // skin.
    return view && view->ActiveSelf() ? view->GetComponent<PlatformSkinPanelHandler>() : nullptr;
}

void SkinsShopWindowHandler::SelectPlatformSkinClicked(int platformSkinId) {
    if (!_skins) return;
    _skins->ApplyPlatformsSkin(platformSkinId);
    PlaySound(SoundId::ClickBasic);
    // The list reads the selection back from the applier, so it has to be rebuilt after the skin
    // is applied.
    BuildPlatformsList();
}

void SkinsShopWindowHandler::BuyPlatformSkinForHardCurrencyClicked(int platformSkinId) {
    if (!_playerInfo) return;
    // Only the id is passed on; the price shown in the row plays no part in this call.
    _playerInfo->BuyPlatformSkinForHardCurrency(platformSkinId);
    PlaySound(SoundId::Purchase);
    BuildPlatformsList();
}

void SkinsShopWindowHandler::BuyPlatformSkinForAdsClicked(int platformSkinId) {
    if (!_video) return;
    // Stored before the video is requested, because AdViewCallback receives only the result and
    // needs the id to know which skin to give. For id 3 the request is named "platformSkin_3".
    _platformSkinIdTryingToBuyForAds = platformSkinId;
    _video->ShowRewardedVideo("platformSkin_" + std::to_string(platformSkinId),
                              [this](AdShowResult result) { AdViewCallback(result); });
}

// Only a finished video adds the skin. A failed one brings up the no-ads message if that window
// was supplied, and a skipped one changes nothing.
void SkinsShopWindowHandler::AdViewCallback(AdShowResult result) {
    switch (result) {
        case AdShowResult::Finished:
            if (_skins) _skins->AddPlatformSkinToBoughtList(_platformSkinIdTryingToBuyForAds);
            PlaySound(SoundId::Purchase);
            BuildPlatformsList();
            break;
        case AdShowResult::Failed:
            if (_infoMessage) _infoMessage->ShowDefaultNoAdsMessage();
            break;
        case AdShowResult::Skipped: break;
    }
}

// Does not check the index itself: the arrows wrap it and the dots compare it with the list size
// before calling.
void SkinsShopWindowHandler::ShowBackgroundIndex(int index) {
    _currentBackgroundSkinIndexDisplayed = index;
    RefreshBackgroundCarousel();
}

void SkinsShopWindowHandler::ChangeBackgroundSkinRight() {
    const int count = static_cast<int>(BackgroundSkins::SkinsListForEnvironments(_world).size());
    if (count == 0) return;
    // The remainder wraps the last skin round to the first: with 5 skins, index 4 gives 5 % 5 = 0.
    ShowBackgroundIndex((_currentBackgroundSkinIndexDisplayed + 1) % count);
}

void SkinsShopWindowHandler::ChangeBackgroundSkinLeft() {
    const int count = static_cast<int>(BackgroundSkins::SkinsListForEnvironments(_world).size());
    if (count == 0) return;
    // Adding count first keeps the left operand from going negative. With 5 skins, index 0 gives 4
    // % 5 = 4; without it, -1 % 5 is -1 in C++, which the refresh would reset to 0, and the arrow
    // would never leave the first skin.
    ShowBackgroundIndex((_currentBackgroundSkinIndexDisplayed + count - 1) % count);
}

// The event says only that some dot went on, so the dots are scanned to find which. The first lit
// one wins, so the previously lit dot has to be off by the time this runs.
void SkinsShopWindowHandler::OnSelectDisplayedBackgroundSkinClicked() {
    if (_refreshingIndicators) return;
    const auto dots = Indicators();
    int touched = -1;
    for (int i = 0; i < static_cast<int>(dots.size()); ++i) {
        if (dots[i]->IsOn()) {
            touched = i;
            break;
        }
    }
    if (touched < 0) {
        engine::Log::Error("Can not find an active toggle in BackgroundSkins carousel indicator.");
        return;
    }
    // The dot of the skin already on display needs no redraw.
    if (touched == _currentBackgroundSkinIndexDisplayed) return;
    // Dots are not removed here when the list gets shorter, so a dot can exist without a skin
    // behind it.
    if (touched >= static_cast<int>(BackgroundSkins::SkinsListForEnvironments(_world).size())) {
        engine::Log::Error("Carousel toggle activated index is out of bounds of BackgroundSkins list.");
        return;
    }
    ShowBackgroundIndex(touched);
}

void SkinsShopWindowHandler::SelectBackgroundSkinClicked() {
    const auto skins = BackgroundSkins::SkinsListForEnvironments(_world);
    // This also covers an empty list, as index 0 is not below size 0.
    if (!_skins || _currentBackgroundSkinIndexDisplayed >= static_cast<int>(skins.size())) return;
    _skins->ApplyBackgroundSkin(skins[static_cast<std::size_t>(_currentBackgroundSkinIndexDisplayed)].SkinId);
    PlaySound(SoundId::ClickBasic);
    RefreshBackgroundCarousel();
}

void SkinsShopWindowHandler::BuyBackgroundSkinForHardCurrencyClicked() {
    const auto skins = BackgroundSkins::SkinsListForEnvironments(_world);
    // The world is checked here as well as when showing the tab, so a direct call cannot buy a
    // background where none are offered.
    if (!_playerInfo || !OffersBackgrounds() || _currentBackgroundSkinIndexDisplayed >= static_cast<int>(skins.size()))
        return;
    _playerInfo->BuyBackgroundSkinForHardCurrency(
        skins[static_cast<std::size_t>(_currentBackgroundSkinIndexDisplayed)].SkinId);
    PlaySound(SoundId::Purchase);
    RefreshBackgroundCarousel();
}

void SkinsShopWindowHandler::SelectPlatformsTab() {
    if (PlatformsToggle) PlatformsToggle->SetIsOn(true);
    // Called in addition to switching the toggle, so the page is right even if the toggle was
    // already on and raised no event. Running it twice does no more than running it once.
    ShowTab(false);
}

void SkinsShopWindowHandler::SelectBackgroundsTab() {
    if (!OffersBackgrounds()) return;
    if (BackgroundsToggle) BackgroundsToggle->SetIsOn(true);
    ShowTab(true);
}

// Both pages are set from one value, so they are never both shown or both hidden. A request for
// backgrounds in a world that offers none shows the platforms.
void SkinsShopWindowHandler::ShowTab(bool backgrounds) {
    const bool showBackgrounds = backgrounds && OffersBackgrounds();
    if (PlatformsPage) PlatformsPage->SetActive(!showBackgrounds);
    if (BackgroundsPage) BackgroundsPage->SetActive(showBackgrounds);
}

}  // namespace game
