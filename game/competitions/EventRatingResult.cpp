/*
 * Shows the player's final place and reward, and holds the rules that turn a creature level into a
 * place and a place into a reward. OpenWindowWithResult fills the labels through Init and then
 * opens the window; CloseWindow later uses the amount Init stored to decide whether reward effects
 * play. The two rule functions need no window, and the bot scoring calls the first of them
 * directly.
 */
#include "game/competitions/EventRatingResult.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/competitions/PlaceRewardLayout.h"
#include "game/core/RewardType.h"
#include "game/ui/MainUiCanvasHandler.h"
#include "game/ui/RotatingSpriteEffect.h"

namespace game {

EventRatingResult* EventRatingResult::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window = UiLayout::MakeWindow(parent, "EventRatingResult", theme,
                                                         {theme.Space.WindowWidth, 1240.0f}, "Window_EventResult");
    auto* handler = window.Root->AddComponent<EventRatingResult>();
    engine::GameObject& body = *window.Body;  // 860 wide

    engine::GameObject* stage = UiLayout::Box(body, "Stage", 0.0f, 0.0f, 860.0f, 400.0f);
    engine::GameObject* rays = UiLayout::Place(*stage, "Rays", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {520.0f, 520.0f});
    UiLayout::Icon(*rays, theme, "merge_ray_1", theme.Colors.Money.WithAlpha(0.45f));
    rays->AddComponent<RotatingSpriteEffect>();
    engine::GameObject* island = UiLayout::Place(*stage, "Island", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {340.0f, 340.0f});
    UiLayout::Icon(*island, theme, "map_island_event", theme.Colors.ButtonOrange);
    engine::GameObject* star = UiLayout::Place(*stage, "Star", {0.5f, 0.5f}, {0.5f, 0.5f}, {120.0f, 110.0f},
                                               {130.0f, 130.0f});
    UiLayout::Icon(*star, theme, "rating_star", theme.Colors.Money);

    const PlaceRewardLayout::Parts parts =
        PlaceRewardLayout::Build(body, theme, "EventResult_Place", "EventResult_Reward", "RewardText");
    handler->rankText = parts.RankText;
    handler->HardCurrencyRewardRoot = parts.HardCurrencyRewardRoot;
    handler->rewardText = parts.RewardText;

    engine::Button* claim = UiLayout::MakeBottomButton(body, "ClaimButton", theme, "Button_Claim");
    // Claim and the close button do the same, so the reward effects play whichever way the window
    // is dismissed.
    handler->Keep(claim->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

// Levels are tested from the highest down, so each test needs only a lower bound. Range excludes
// its upper bound: level 19 draws a place from 4 to 10, level 7 from 51 to 100, and anything below
// 7 from 101 to 999.
int EventRatingResult::CalculateRatingPlace(int maxLevelOnEvent, engine::Random& random) {
    const int level = maxLevelOnEvent;
    if (level >= 25) return 1;
    if (level >= 22) return 2;
    if (level >= 20) return 3;
    if (level >= 18) return random.Range(4, 11);
    if (level >= 16) return random.Range(11, 26);
    if (level >= 13) return random.Range(26, 51);
    if (level >= 7) return random.Range(51, 101);
    return random.Range(101, 1000);
}

// The rank is 1-based. Level 16 in CalculateRatingPlace, for example, gives a place from 11 to 25,
// which pays 35 here. Ranks below 1 or above 99 pay 0.
int EventRatingResult::GetRewardAmountForRank(int rank) {
    if (rank == 1) return 300;
    if (rank == 2) return 200;
    if (rank == 3) return 100;
    if (rank >= 4 && rank <= 10) return 50;
    if (rank >= 11 && rank <= 25) return 35;
    if (rank >= 26 && rank <= 50) return 5;
    if (rank >= 51 && rank <= 99) return 1;
    return 0;
}

void EventRatingResult::OpenWindowWithResult(int place, int reward) {
    Init(place, reward);
    OpenWindow();
}

void EventRatingResult::Init(int place, int reward) {
    _currentHardCurrencyToAdd = reward;
    if (rankText) rankText->SetText(std::to_string(place));
    if (rewardText) rewardText->SetText(std::to_string(reward));
}

void EventRatingResult::CloseWindow() {
    // The stored amount is not cleared on closing, so without this check a second close would play
    // the effects again.
    if (!IsOpened()) {
        engine::Log::Error("Trying to close window EventRatingResult, but it is not opened.");
        return;
    }
    // Measured before the base class closes the window, while the reward is still laid out on
    // screen; the flying currency starts from this point.
    const engine::Vector3 from =
        HardCurrencyRewardRoot ? UiLayout::ScreenCentreOf(*HardCurrencyRewardRoot) : engine::Vector3{};
    GameWindow::CloseWindow();
    // A reward of 0, as for rank 120, closes the window without effects.
    if (MainUiCanvasHandler* main = MainScreen(); main && _currentHardCurrencyToAdd > 0) {
        main->AnimateFlyingHardCurrency(from, false);
        main->ShowSplashForBonusEffect(RewardType::HardCurrency);
    }
}

}  // namespace game
