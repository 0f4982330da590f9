/*
 * Builds and runs the window that shows a tournament's final place and crystal reward. Build()
 * makes it once, hidden, and OpenWindowWithReward() fills in the numbers before each opening.
 * Closing it, by either button, starts the crystals' flight on the main screen.
 */
#include "game/competitions/TournamentRewardWindowHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/competitions/PlaceRewardLayout.h"
#include "game/competitions/RankingTableManager.h"
#include "game/core/RewardType.h"
#include "game/ui/MainUiCanvasHandler.h"
#include "game/ui/RotatingSpriteEffect.h"

namespace game {

TournamentRewardWindowHandler* TournamentRewardWindowHandler::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window = UiLayout::MakeWindow(parent, "TournamentRewardWindow", theme,
                                                         {theme.Space.WindowWidth, 1240.0f}, "Window_TournamentReward");
    auto* handler = window.Root->AddComponent<TournamentRewardWindowHandler>();
    engine::GameObject& body = *window.Body;  // 860 wide

    engine::GameObject* stage = UiLayout::Box(body, "Stage", 0.0f, 0.0f, 860.0f, 400.0f);
    // The rays share the trophy's centre and are larger, 520 against 330, so they show all round
    // it. They also reach 60 beyond the stage's height of 400 at each end.
    engine::GameObject* rays = UiLayout::Place(*stage, "Rays", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {520.0f, 520.0f});
    UiLayout::Icon(*rays, theme, "merge_ray_1", theme.Colors.Money.WithAlpha(0.45f));
    rays->AddComponent<RotatingSpriteEffect>();
    engine::GameObject* trophy = UiLayout::Place(*stage, "Trophy", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {330.0f, 330.0f});
    UiLayout::Icon(*trophy, theme, "tourney_trophy", theme.Colors.Money);

    const PlaceRewardLayout::Parts parts =
        PlaceRewardLayout::Build(body, theme, "TournamentReward_Place", "TournamentReward_Reward", "HardCurrencyRewardText");
    handler->RankText = parts.RankText;
    handler->HardCurrencyRewardRoot = parts.HardCurrencyRewardRoot;
    handler->HardCurrencyRewardText = parts.RewardText;

    engine::Button* claim = UiLayout::MakeBottomButton(body, "ClaimButton", theme, "TournamentReward_Button");
    // The claim button and the close button share one handler, so leaving by either plays the same
    // effects.
    handler->Keep(claim->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    // Hidden until it is opened, since the texts hold no result yet.
    window.Root->SetActive(false);
    return handler;
}

void TournamentRewardWindowHandler::OpenWindowWithReward(int rank, int tournamentHardCurrencyReward) {
    // Filled first, so the window does not open with the previous result.
    Init(rank, tournamentHardCurrencyReward);
    OpenWindow();
}

void TournamentRewardWindowHandler::Init(int rank, int reward) {
    _currentHardCurrencyToAdd = reward;
    if (RankText) {
        // Rank 0 stands for a place beyond the table, shown as its length with a plus: a table of
        // 100 would give "100+".
        RankText->SetText(rank == 0 ? std::to_string(RankingTableManager::_rankingTableLength) + "+"
                                    : std::to_string(rank));
    }
    if (HardCurrencyRewardText) HardCurrencyRewardText->SetText("+" + std::to_string(reward));
}

void TournamentRewardWindowHandler::CloseWindow() {
    // A second tap on a closed window would otherwise play the effects again.
    if (!IsOpened()) {
        engine::Log::Error("Trying to close Tournament Reward window, but it is not opened.");
        return;
    }
    // Where the crystals start, taken while the window is still laid out on screen.
    const engine::Vector3 from =
        HardCurrencyRewardRoot ? UiLayout::ScreenCentreOf(*HardCurrencyRewardRoot) : engine::Vector3{};
    // The base class does the closing; the unqualified name would call this method again.
    GameWindow::CloseWindow();
    // Without a main screen the window still closes, just without the effects.
    if (MainUiCanvasHandler* main = MainScreen()) {
        main->AnimateFlyingHardCurrency(from, false);
        main->ShowSplashForBonusEffect(RewardType::HardCurrency);
    }
}

}  // namespace game
