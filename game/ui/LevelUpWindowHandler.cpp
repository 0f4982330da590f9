/*
 * Announces a new player level, pays its rewards and shows how far the player is between reward
 * levels. The OnLevelUp subscription made in Construct opens the window, and the base class calls
 * OnWindowOpening, which runs Init before the window comes to the front. Init credits money and
 * crystals while it fills the badges, then lines the badges up, sets the progress bar and starts
 * the pop-in of the three panels. The payment therefore belongs to the opening, and the claim
 * button merely closes.
 */
#include "game/ui/LevelUpWindowHandler.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/common/VelkStaticHelpers.h"
#include "game/core/ConfigsManager.h"
#include "game/economy/PlayerInfoController.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

namespace {

// An icon with a "+n" caption under it: one reward of the level.
engine::GameObject* RewardBadge(engine::GameObject& parent, const std::string& name, const Theme& theme,
                                const char* sprite, engine::Color fallback, engine::Text** caption) {
    // The caption is handed back through an out parameter, so a caller can replace the "+1" with
    // the amount of the level. The width of 200 goes with the 210 step Init uses to place the
    // badges, which leaves 10 between them.
    engine::GameObject* badge = parent.CreateChild<engine::RectTransform>(name);
    UiLayout::RectOf(*badge).SetSizeDelta({200.0f, 230.0f});
    UiLayout::Picture(*badge, theme, "panel", theme.Colors.WindowFace)->SetRaycastTarget(false);
    engine::GameObject* icon = UiLayout::Box(*badge, "Icon", 30.0f, 20.0f, 140.0f, 120.0f);
    UiLayout::Icon(*icon, theme, sprite, fallback);
    engine::GameObject* textArea = UiLayout::Box(*badge, "Amount", 8.0f, 150.0f, 184.0f, 64.0f);
    *caption = UiLayout::Label(*textArea, "Text", theme, "+1", theme.Sizes.Body, theme.Colors.TextDark,
                               engine::Text::Anchor::MiddleCenter, true);
    return badge;
}

}  // namespace

LevelUpWindowHandler* LevelUpWindowHandler::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window = UiLayout::MakeWindow(parent, "LevelUpWindow", theme, {940.0f, 1360.0f},
                                                         "Window_LevelUp");
    auto* handler = window.Root->AddComponent<LevelUpWindowHandler>();
    engine::GameObject& body = *window.Body;  // 860 wide

    handler->MainPanel = UiLayout::Box(body, "MainPanel", 0.0f, 0.0f, 860.0f, 360.0f);
    engine::GameObject* star = UiLayout::Box(*handler->MainPanel, "LevelStar", 290.0f, 0.0f, 280.0f, 260.0f);
    UiLayout::Icon(*star, theme, "button_round", theme.Colors.ButtonBlue);
    handler->LevelText = UiLayout::Label(*star, "LevelText", theme, "1", theme.Sizes.Title * 1.5f, theme.Colors.Text,
                                         engine::Text::Anchor::MiddleCenter, true);
    engine::GameObject* line = UiLayout::Box(*handler->MainPanel, "Reached", 0.0f, 270.0f, 860.0f, 80.0f);
    engine::Text* reached = UiLayout::Label(*line, "Text", theme, "", theme.Sizes.Heading, theme.Colors.TextDark,
                                            engine::Text::Anchor::MiddleCenter, true);
    handler->TitleLevelParam = UiLayout::Localize(*reached, theme, "Window_LevelUpReward", {{"LEVEL", "1"}});

    handler->RewardsPanel = UiLayout::Box(body, "RewardsPanel", 0.0f, 390.0f, 860.0f, 240.0f);
    // The platform and flying slot badges keep their "+1", so their captions need no member.
    engine::Text* unused = nullptr;
    handler->RewardPlatform = RewardBadge(*handler->RewardsPanel, "RewardPlatform", theme, "platform v1-150x76",
                                          theme.Colors.ButtonGrey, &unused);
    handler->RewardFlyingSlot = RewardBadge(*handler->RewardsPanel, "RewardFlyingSlot", theme, "icon_flight_slot",
                                            theme.Colors.ButtonBlue, &unused);
    handler->RewardMoney = RewardBadge(*handler->RewardsPanel, "RewardMoney", theme, "icon_money", theme.Colors.Money,
                                       &handler->RewardText);
    handler->RewardHardCurrency = RewardBadge(*handler->RewardsPanel, "RewardHardCurrency", theme,
                                              "icon_hard_currency", theme.Colors.HardCurrency,
                                              &handler->RewardHardCurrencyText);

    handler->ProgressBarPanel = UiLayout::Box(body, "ProgressBarPanel", 0.0f, 680.0f, 860.0f, 250.0f);
    // The end markers' level labels are wider than the markers: the bar keeps half a label's width
    // from each side so "Level 1" and "Level 12" stay inside the frame.
    constexpr float LabelWidth = 160.0f;
    // The bar is 700 wide and runs from 80 to 780 in the panel. A 160 wide label centred on an end
    // marker then covers 0 to 160 or 700 to 860, just inside the panel.
    const float barWidth = 860.0f - LabelWidth;
    engine::GameObject* barArea =
        UiLayout::Box(*handler->ProgressBarPanel, "BarArea", LabelWidth * 0.5f, 90.0f, barWidth, 56.0f);
    const UiLayout::Bar bar = UiLayout::MakeBar(*barArea, "LevelProgressSlider", theme, {barWidth, 56.0f});
    handler->LevelProgressSlider = bar.Value;
    // Markers: a crystal at each reward step; 2 and 3 move along the bar, 4 ends it.
    auto marker = [&](const char* name, float anchorX) {
        // The horizontal anchor is a fraction of the bar's width, so InitProgressBar can move a
        // marker by changing its anchor alone.
        engine::GameObject* icon = UiLayout::Place(*barArea, name, {anchorX, 0.5f}, {0.5f, 0.5f}, {}, {90.0f, 90.0f});
        UiLayout::Icon(*icon, theme, "icon_hard_currency", theme.Colors.HardCurrency);
        return icon;
    };
    marker("ProgressIcon1", 0.0f);
    handler->ProgressIcon2 = marker("ProgressIcon2", 0.33f);
    handler->ProgressIcon3 = marker("ProgressIcon3", 0.66f);
    handler->ProgressIcon4 = marker("ProgressIcon4", 1.0f);
    // The first marker stays at the start of the bar and has no member, so it is found by the name
    // given above; the two names must match. The order here is the order of
    // ProgressTextLocalizedParam, from the start of the bracket to its end.
    const std::array<engine::GameObject*, 4> markerObjects = {
        barArea->GetTransform().Find("ProgressIcon1")->GetGameObject(), handler->ProgressIcon2, handler->ProgressIcon3,
        handler->ProgressIcon4};
    for (int i = 0; i < 4; ++i) {
        // The label hangs 4 below its marker and is its child, so it travels along when the marker
        // moves.
        engine::GameObject* textArea =
            UiLayout::Place(*markerObjects[i], "Level", {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, -4.0f}, {LabelWidth, 60.0f});
        engine::Text* text = UiLayout::Label(*textArea, "Text", theme, "", theme.Sizes.Caption, theme.Colors.TextDark,
                                             engine::Text::Anchor::MiddleCenter, true);
        handler->ProgressTextLocalizedParam[static_cast<std::size_t>(i)] =
            UiLayout::Localize(*text, theme, "Level_Text", {{"LEVEL", "1"}});
    }

    engine::Button* claim = UiLayout::MakeBottomButton(body, "ClaimButton", theme, "Button_Claim");
    // Claiming and closing do the same, because Init has already credited the rewards.
    handler->Keep(claim->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

// Both pointers are kept without ownership and must outlive the window. The subscription works
// while the window is hidden, which is how a level-up can open it.
void LevelUpWindowHandler::Construct(PlayerInfoController& playerInfo, const ConfigsManager& configs) {
    _playerInfo = &playerInfo;
    _configs = &configs;
    _levelUp = playerInfo.OnLevelUp.Subscribe([this](int level) { LevelUpHandler(level); });
    RecordScales();
}

// Records the panels' resting scales a single time, before the first pop-in. Recording again at a
// later opening could catch a panel in the middle of its animation and make that size permanent.
// Without a MainPanel the flag stays unset, so the call in Init can still do the recording.
void LevelUpWindowHandler::RecordScales() {
    if (_scalesRecorded || !MainPanel) return;
    _scalesRecorded = true;
    _panelScales = {MainPanel->GetTransform().LocalScale(), RewardsPanel->GetTransform().LocalScale(),
                    ProgressBarPanel->GetTransform().LocalScale()};
}

// The level carried by the event is ignored; Init reads the current one from the player info.
void LevelUpWindowHandler::LevelUpHandler(int) { OpenWindow(); }

void LevelUpWindowHandler::OnWindowOpening() { Init(); }

// The order matters: the badges must be switched on or off before the row is laid out, because the
// layout counts the active ones. Without Construct nothing is filled in or paid.
void LevelUpWindowHandler::Init() {
    if (!_playerInfo || !_configs) return;
    _currentLevel = _playerInfo->PlayerLevel();
    if (LevelText) LevelText->SetText(std::to_string(_currentLevel));
    if (TitleLevelParam) TitleLevelParam->SetParam("LEVEL", std::to_string(_currentLevel));
    // These levels also unlock a board cell and a flight slot.
    if (RewardPlatform) RewardPlatform->SetActive(_currentLevel <= 10);
    // The two limits differ by one level: at level 10 the platform badge still shows and this one
    // does not, and from level 11 both are hidden.
    if (RewardFlyingSlot) RewardFlyingSlot->SetActive(_currentLevel < 10);

    const UserLevelsInfoEntryDto& info = _configs->GetPlayerLevelsInfoForLevel(_currentLevel);
    _currentReward = info.MoneyReward;
    // A default BigInt is zero, so a level without a money reward hides the badge and pays
    // nothing. Caption and payment use the same _currentReward.
    if (_currentReward > BigInt()) {
        if (RewardText) RewardText->SetText("+" + _currentReward.ToString());
        if (RewardMoney) RewardMoney->SetActive(true);
        _playerInfo->AddMoneyNoMultipliers(_currentReward, false);
    } else if (RewardMoney) {
        RewardMoney->SetActive(false);
    }

    if (info.HardCurrencyReward > 0) {
        if (RewardHardCurrencyText) RewardHardCurrencyText->SetText("+" + std::to_string(info.HardCurrencyReward));
        if (RewardHardCurrency) RewardHardCurrency->SetActive(true);
        // Credited before the flight starts, so the payment does not depend on the routine running
        // to its end.
        _playerInfo->AddHardCurrency(info.HardCurrencyReward, "level_up");
        // The window is not shown yet here: the coins fly from its badge once it is laid out.
        GetGameObject()->SetActive(true);
        StartRoutine(FlyHardCurrency());
    } else if (RewardHardCurrency) {
        RewardHardCurrency->SetActive(false);
    }

    if (ProgressTextLocalizedParam[0]) ProgressTextLocalizedParam[0]->SetParam("LEVEL", std::to_string(_currentLevel));
    InitProgressBar();

    // The badges of this level sit side by side in the rewards row.
    if (RewardsPanel) {
        // ActiveSelf reads a badge's own switch, so this works even while the window itself is
        // still hidden.
        std::vector<engine::GameObject*> shown;
        for (engine::GameObject* badge : {RewardPlatform, RewardFlyingSlot, RewardMoney, RewardHardCurrency})
            if (badge && badge->ActiveSelf()) shown.push_back(badge);
        const float step = 210.0f;
        // Spreads the badges evenly about 430, the middle of the 860 wide row. Four badges land at
        // 115, 325, 535 and 745, two at 325 and 535, a single one at 430. With none, the unsigned
        // size() - 1 wraps to a huge number, but the loop that would use it does not run.
        const float left = 430.0f - step * 0.5f * static_cast<float>(shown.size() - 1);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            auto& rect = UiLayout::RectOf(*shown[i]);
            rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
            rect.SetAnchoredPosition({left + step * static_cast<float>(i), 0.0f});
        }
    }

    RecordScales();
    // A pop-in left over from an earlier opening has to stop before the scales are reset, or it
    // would go on changing them.
    if (_popIn.IsActive()) _popIn.Kill(true);
    engine::GameObject* panels[3] = {MainPanel, RewardsPanel, ProgressBarPanel};
    for (int i = 0; i < 3; ++i)
        if (panels[i]) panels[i]->GetTransform().SetLocalScale(_panelScales[static_cast<std::size_t>(i)]);
    if (MainPanel) {
        _popIn = engine::Tweens::NewSequence(*GetGameObject());
        VelkStaticHelpers::AddPopInElementToSequence(0.65f, _popIn, MainPanel->GetTransform());
        VelkStaticHelpers::JoinPopInElementToSequence(0.65f, _popIn, RewardsPanel->GetTransform());
        VelkStaticHelpers::JoinPopInElementToSequence(0.65f, _popIn, ProgressBarPanel->GetTransform());
    }
}

// Reward levels are taken in brackets of four that share their ends: entries 0 to 3, 3 to 6 and so
// on, in ascending order of level. With reward levels 2, 5, 8, 10, 15, 20, 25 and a player at 12,
// the second bracket is chosen: the bar runs from 10 to 25, fills to 2/15, and the inner markers
// stand at 1/3 and 2/3.
void LevelUpWindowHandler::InitProgressBar() {
    const std::vector<UserLevelsInfoEntryDto> r = _configs ? _configs->GetLevelsWithRewards()
                                                           : std::vector<UserLevelsInfoEntryDto>{};
    const int c = _currentLevel;
    const int count = static_cast<int>(r.size());
    // A bracket needs four reward levels; a shorter table has no bracket to show.
    int i = -1;
    if (count >= 4) {
        if (c < r[3].Level) {
            i = 0;
        } else {
            for (int k = 0; k < count - 3; k += 3) {
                // The lower end is excluded and the upper end included, so a player exactly on a
                // shared level sees the finished bracket with a full bar. In the example above,
                // level 10 belongs to the first bracket.
                if (r[static_cast<std::size_t>(k)].Level < c && c <= r[static_cast<std::size_t>(k + 3)].Level) {
                    i = k;
                    break;
                }
            }
        }
    }
    // Reached by tables of fewer than four entries and by levels above the last complete bracket;
    // entries left over after it form no bracket.
    if (i < 0) {
        engine::Log::Warning(fmt::format("Can't figure out the experience bracket for rewards. _currentLevel: {0}", c));
        if (ProgressBarPanel) ProgressBarPanel->SetActive(false);
        return;
    }
    // An earlier opening may have hidden the panel.
    if (ProgressBarPanel) ProgressBarPanel->SetActive(true);
    const auto at = [&r](int index) { return r[static_cast<std::size_t>(index)].Level; };
    const int start = at(i) <= 1 ? 1 : at(i);
    const int end = at(i + 3);
    const int levels[4] = {start, at(i + 1), at(i + 2), end};
    for (int k = 0; k < 4; ++k)
        if (ProgressTextLocalizedParam[static_cast<std::size_t>(k)])
            ProgressTextLocalizedParam[static_cast<std::size_t>(k)]->SetParam("LEVEL", std::to_string(levels[k]));
    // At least 1, so a bracket whose ends share a level does not divide by zero.
    const float span = static_cast<float>(std::max(1, end - start));
    // The clamp covers a player below the first reward level: at level 1 with a start of 2 the
    // fraction would be negative and becomes 0.
    _progressTarget = std::clamp(static_cast<float>(c - start) / span, 0.0f, 1.0f);
    if (LevelProgressSlider) {
        LevelProgressSlider->SetValueWithoutNotify(0.0f);
        // The old tween would otherwise keep writing to the same slider. The new one fills the bar
        // from 0 to the target in 0.6 seconds.
        if (_progressTween.IsActive()) _progressTween.Kill();
        engine::Slider* slider = LevelProgressSlider;
        _progressTween = engine::Tweens::To<float>(*slider->GetGameObject(), [slider] { return slider->Value(); },
                                                   [slider](float v) { slider->SetValueWithoutNotify(v); },
                                                   _progressTarget, 0.6f);
    }
    // Uses the same fraction as the fill, so the bar ends exactly at a marker when the player is
    // on that marker's level. The outer markers already stand at 0 and 1 and need no move.
    const auto place = [&](engine::GameObject* icon, int level) {
        if (!icon) return;
        const float fraction = std::clamp(static_cast<float>(level - start) / span, 0.0f, 1.0f);
        auto& rect = UiLayout::RectOf(*icon);
        rect.SetAnchors({fraction, rect.AnchorMin().y}, {fraction, rect.AnchorMax().y});
        rect.SetAnchoredPosition({0.0f, rect.AnchoredPosition().y});
    };
    place(ProgressIcon2, at(i + 1));
    place(ProgressIcon3, at(i + 2));
}

// Init starts this before it has placed the badges in their row. The two waits put off reading the
// badge's screen position until that work is done; read at once, it could give the place from the
// previous opening. Without a main screen no effect plays.
engine::Routine LevelUpWindowHandler::FlyHardCurrency() {
    co_await engine::EndOfFrame();
    co_await engine::NextFrame();
    if (MainUiCanvasHandler* main = MainScreen()) {
        main->AnimateFlyingHardCurrency(UiLayout::ScreenCentreOf(*RewardHardCurrency), false);
        main->ShowSplashForBonusEffect(RewardType::HardCurrency);
    }
}

}  // namespace game
