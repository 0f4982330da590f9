/*
 * Builds a side panel with a column of buttons and slides it in and out by moving its local x
 * between a rest position and a shifted one. Build creates everything inactive, and SetEntryWindow
 * later reveals a button by giving it a window. The button handlers and the slots share one index,
 * the Entry value, across _entries and _windows. Opening and closing share the _slide tween, and
 * the root object stays active until the closing slide has finished.
 */
#include "game/ui/SideMenuWindowHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"

namespace game {

SideMenuWindowHandler* SideMenuWindowHandler::Build(engine::GameObject& parent, const Theme& theme) {
    engine::GameObject* root = UiLayout::Stretched(parent, "SideMenu");
    auto* handler = root->AddComponent<SideMenuWindowHandler>();
    // A tap beside the menu closes it.
    root->AddComponent<engine::Image>(nullptr, theme.Colors.Backdrop.WithAlpha(0.35f));
    auto* outside = root->AddComponent<engine::Button>();
    handler->Keep(outside->OnClick.Subscribe([handler] { handler->CloseWindow(); }));

    handler->Panel = UiLayout::Place(*root, "Panel", {1.0f, 0.5f}, {1.0f, 0.5f}, {}, {520.0f, 1920.0f});
    // The panel was placed with a fixed height of 1920; anchoring it from bottom to top with a
    // height delta of 0 makes it follow its parent's height instead, while the width stays 520.
    UiLayout::RectOf(*handler->Panel).SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    UiLayout::RectOf(*handler->Panel).SetSizeDelta({520.0f, 0.0f});
    UiLayout::Picture(*handler->Panel, theme, "window_frame", theme.Colors.WindowFace);
    engine::GameObject* titleArea = UiLayout::Box(*handler->Panel, "TitleArea", 40.0f, 140.0f, 440.0f, 110.0f);
    UiLayout::Localize(*UiLayout::Label(*titleArea, "Title", theme, "", theme.Sizes.Title, theme.Colors.Text,
                                        engine::Text::Anchor::MiddleCenter, true),
                       theme, "SideMenu_Title");

    // The rows must stand in the order of Entry, because the loop casts the row index to Entry and
    // stores the button under it. A row out of place would open another entry's window.
    const struct {
        const char* name;
        const char* term;
        const char* icon;
        UiLayout::ButtonStyle style;
    } rows[EntryCount] = {
        {"SettingsButton", "Window_Settings", "button_round", UiLayout::ButtonStyle::Blue},
        {"HardCurrencyForVideoButton", "Window_HardCurrencyForAds", "icon_hard_currency",
         UiLayout::ButtonStyle::Orange},
        {"DailyRewardsButton", "Window_DailyRewards", "daily_reward_tick", UiLayout::ButtonStyle::Green},
        {"SkinsShopButton", "Window_SkinsShop", "platform_v3", UiLayout::ButtonStyle::Blue},
        {"CrossPromoButton", "Window_CrossPromo", "badge_attention", UiLayout::ButtonStyle::Green},
        {"AchievementsButton", "Window_Achievements", "icon_quests", UiLayout::ButtonStyle::Orange},
        {"RatingButton", "Window_StoreRating", "rating_star", UiLayout::ButtonStyle::Green}};
    for (int i = 0; i < EntryCount; ++i) {
        engine::Button* button = UiLayout::MakeButton(*handler->Panel, rows[i].name, theme, rows[i].style,
                                                      rows[i].term, {440.0f, theme.Space.ButtonHeight});
        auto& rect = UiLayout::RectOf(*button->GetGameObject());
        rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        // Rows hang from the panel's top, each one button height plus one gap lower than the last.
        // With a height of 120 and a gap of 20, row 2 would sit at -330 - 2 * 140 = -610. Hidden
        // entries keep their place, so the column does not close up.
        rect.SetAnchoredPosition({0.0f, -330.0f - static_cast<float>(i) * (theme.Space.ButtonHeight + theme.Space.Gap)});
        const Entry entry = static_cast<Entry>(i);
        handler->Keep(button->OnClick.Subscribe([handler, entry] {
            // The window is looked up at the time of the tap, so a later SetEntryWindow takes
            // effect without a new subscription. CloseWindow only starts the slide out, so the
            // chosen window opens while the panel is still leaving.
            IGameWindow* window = handler->_windows[static_cast<std::size_t>(entry)];
            handler->CloseWindow();
            if (window) window->OpenWindow();
        }));
        handler->_entries[static_cast<std::size_t>(i)] = button->GetGameObject();
        if (entry == Entry::SkinsShop || entry == Entry::CrossPromo) {
            engine::GameObject* badge = UiLayout::Place(*button->GetGameObject(), "AttentionBadge", {1.0f, 1.0f},
                                                        {0.5f, 0.5f}, {-10.0f, -10.0f}, {64.0f, 64.0f});
            UiLayout::Icon(*badge, theme, "badge_attention", theme.Colors.Warning);
            // The cross-promotion badge follows its handler from the first frame; the skins badge waits for its shop.
            badge->SetActive(entry == Entry::CrossPromo);
        }
        button->GetGameObject()->SetActive(false);
    }
    engine::Transform& panel = handler->Panel->GetTransform();
    // The rest position must be read before the panel is shifted, since both slides are computed
    // from it. The shift of 550 is 30 more than the panel's width of 520.
    handler->_restX = panel.LocalPosition().x;
    panel.SetLocalPosition({handler->_restX + ClosedX, panel.LocalPosition().y, 0.0f});
    root->SetActive(false);
    return handler;
}

engine::GameObject* SideMenuWindowHandler::EntryBadge(Entry entry) const {
    engine::GameObject* object = EntryObject(entry);
    // The badge is found by its child name, which must match the one given in Build.
    engine::Transform* badge = object ? object->GetTransform().Find("AttentionBadge") : nullptr;
    return badge ? badge->GetGameObject() : nullptr;
}

void SideMenuWindowHandler::SetEntryWindow(Entry entry, IGameWindow* window) {
    const auto index = static_cast<std::size_t>(entry);
    _windows[index] = window;
    if (_entries[index]) _entries[index]->SetActive(window != nullptr);
}

void SideMenuWindowHandler::OpenWindow() {
    PlaySound(SoundId::ClickBasic);
    ShowInFront();
    // A closing slide may still be running; it is ended first so that two tweens do not drive the
    // panel's x at once.
    if (_slide.IsActive()) _slide.Kill();
    if (Panel)
        _slide = engine::Tweens::LocalMoveX(Panel->GetTransform(), _restX, SlideSeconds).SetEase(engine::Ease::OutBack);
}

void SideMenuWindowHandler::CloseWindow() {
    if (!IsOpened()) {
        engine::Log::Error("Trying to close SideMenuWindowHandler window, but it is not opened.");
        return;
    }
    PlaySound(SoundId::ClickCloseWindow);
    if (_slide.IsActive()) _slide.Kill();
    if (!Panel) {
        GetGameObject()->SetActive(false);
        return;
    }
    _slide = engine::Tweens::LocalMoveX(Panel->GetTransform(), _restX + ClosedX, SlideSeconds)
                 .SetEase(engine::Ease::InBack)
                 .OnComplete([this] {
                     // The root is switched off only now, since doing it earlier would hide the
                     // panel in the middle of its slide. Listeners of OnWindowClosed therefore
                     // find the menu already inactive.
                     GetGameObject()->SetActive(false);
                     OnWindowClosed.Raise();
                 });
}

}  // namespace game
