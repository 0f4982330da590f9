/*
 * Builds the weekly standings window and fills it from the ranking manager. Build lays out the
 * widgets once and leaves the window hidden; Construct then supplies the ranking and the clock,
 * and has to run before the first opening because Init does nothing without a ranking. OpenWindow
 * calls Init, which refreshes the ranking, merges the player into the opponents' table row by row,
 * scrolls to the player and sets the countdown. After that, Update only keeps the countdown
 * current.
 */
#include "game/competitions/TournamentWindowHandler.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewList.h"
#include "engine/ui/ViewTemplate.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/competitions/RankingListView.h"
#include "game/common/VelkStaticHelpers.h"
#include "game/competitions/RankingTableManager.h"
#include "game/competitions/TournamentPlayerPanelHandler.h"

namespace game {

namespace {

constexpr float ListWidth = 860.0f;
// Used both to build the list and, in ScrollToPlace, as the visible height when limiting the
// scroll. RowSpacing is shared in the same way, so the layout and the scroll offset agree.
constexpr float ListHeight = 1064.0f;
constexpr float RowSpacing = 10.0f;
constexpr float ListPadding = 8.0f;

using PanelState = TournamentPlayerPanelHandler::TournamentPlayerPanelState;

}  // namespace

TournamentWindowHandler* TournamentWindowHandler::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window =
        UiLayout::MakeWindow(parent, "TournamentWindow", theme, {theme.Space.WindowWidth, 1580.0f}, "Window_Tournament");
    auto* handler = window.Root->AddComponent<TournamentWindowHandler>();
    engine::GameObject& body = *window.Body;  // 860 wide

    // The head: the trophy, the time left and the help button.
    engine::GameObject* trophy = UiLayout::Box(body, "Trophy", 0.0f, 0.0f, 110.0f, 110.0f);
    UiLayout::Icon(*trophy, theme, "tourney_trophy", theme.Colors.Money);
    engine::GameObject* timeArea = UiLayout::Box(body, "TimeLeft", 130.0f, 0.0f, 600.0f, 110.0f);
    // The DAY and TIME values are placeholders; ShowTimeLeft replaces them by the same keys.
    handler->TimeLeftText =
        UiLayout::Localize(*UiLayout::Label(*timeArea, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDark,
                                            engine::Text::Anchor::MiddleLeft, true),
                           theme, "Tournament_EndsIn", {{"DAY", "0"}, {"TIME", "00:00:00"}});
    engine::Button* info = UiLayout::MakeIconButton(body, "InfoButton", theme, "tourney_info",
                                                    theme.Colors.ButtonBlue, {100.0f, 100.0f});
    UiLayout::RectOf(*info->GetGameObject()).SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    UiLayout::RectOf(*info->GetGameObject()).SetAnchoredPosition({-55.0f, -55.0f});
    handler->Keep(info->OnClick.Subscribe([handler] { handler->ToggleInfoPanel(); }));

    // The list of the top 100: rows built from the first one as they are needed.
    const RankingListView::Parts list =
        RankingListView::Build(body, "PlayersList", theme, 130.0f, ListWidth, ListHeight, ListPadding, RowSpacing);
    handler->PlayersListScroll = list.Scroll;
    handler->PlayersListLayout = list.Layout;
    handler->ParentForPlayersList = list.Rows;
    // The padding comes off both sides: 860 - 2 * 8 = 844.
    const float rowWidth = ListWidth - 2.0f * ListPadding;
    // The theme is captured by copy, because rows are also built from this template when Init
    // needs them, after the reference passed to Build may have ended.
    engine::ViewTemplate::Create(
        *handler->ParentForPlayersList, std::string(RowPrefix) + "0",
        [theme, rowWidth](engine::Transform& parent, const std::string& name) {
            return TournamentPlayerPanelHandler::Build(parent, name, theme, rowWidth)->GetGameObject();
        });

    // The player's own row, wherever they stand.
    engine::GameObject* own = UiLayout::Box(body, "CurrentPlayer", 0.0f, 130.0f + ListHeight + 24.0f, ListWidth,
                                            TournamentPlayerPanelHandler::Height);
    handler->CurrentPlayerPanel =
        TournamentPlayerPanelHandler::Build(own->GetTransform(), "CurrentPlayerPanel", theme, ListWidth);

    // The help panel over the list: how the week works and what each place pays.
    handler->InfoPanel = UiLayout::Box(body, "InfoPanel", 0.0f, 130.0f, ListWidth, ListHeight);
    UiLayout::Picture(*handler->InfoPanel, theme, "panel", theme.Colors.WindowFace);
    engine::GameObject* infoText =
        UiLayout::Box(*handler->InfoPanel, "InfoText", 40.0f, 40.0f, ListWidth - 80.0f, ListHeight - 80.0f);
    UiLayout::Localize(*UiLayout::Label(*infoText, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDark,
                                        engine::Text::Anchor::UpperLeft),
                       theme, "Tournament_Info");
    // The button sits on the panel itself, so a click on the help panel closes it.
    auto* infoClose = handler->InfoPanel->AddComponent<engine::Button>();
    handler->Keep(infoClose->OnClick.Subscribe([handler] { handler->ToggleInfoPanel(); }));
    handler->InfoPanel->SetActive(false);

    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

// Keeps plain pointers without taking ownership, so the ranking and the clock must outlive their
// use here.
void TournamentWindowHandler::Construct(RankingTableManager& rankingTableManager, const engine::Clock* clock) {
    _ranking = &rankingTableManager;
    _clock = clock;
    if (TimeLeftText) TimeLeftText->GetGameObject()->SetActive(_clock != nullptr);
}

void TournamentWindowHandler::OpenWindow() {
    Init();
    GameWindow::OpenWindow();
}

// Looks a row up by its name and never creates one, unlike the loop in Init.
TournamentPlayerPanelHandler* TournamentWindowHandler::Row(int index) const {
    if (!ParentForPlayersList) return nullptr;
    engine::GameObject* row = engine::ViewList::FindChild(*ParentForPlayersList, RowPrefix + std::to_string(index));
    return row ? row->GetComponent<TournamentPlayerPanelHandler>() : nullptr;
}

void TournamentWindowHandler::Init() {
    if (!_ranking || !ParentForPlayersList) return;
    // Must come before the score, the place and the table are read, so that all three come from
    // the same refreshed standings.
    _ranking->UpdateRankingPositions(false);
    const std::string score = _ranking->GetUserMoneyFromTheStartOfTourney().ToString();
    const int place = _ranking->GetUserPlace();
    const auto& table = _ranking->RankingTable;

    // Bot k shows at row k - 1 with place k until the player's row is placed, then one row further down.
    std::size_t bot = 0;
    bool playerPlaced = false;
    int rows = 0;
    for (int index = 0; index < PlayersListLength; ++index) {
        // Place 0 never matches, since index + 1 starts at 1; such a player appears only in the
        // panel under the list.
        const bool playerHere = !playerPlaced && place == index + 1;
        // The player may come after the last opponent: with 5 bots and place 6, index 5 still gets
        // the player's row, and the loop stops at index 6.
        if (!playerHere && bot >= table.size()) break;
        engine::GameObject* view =
            VelkStaticHelpers::GetOrCreateViewForItemInListByIndex(*ParentForPlayersList, RowPrefix, index);
        auto* panel = view ? view->GetComponent<TournamentPlayerPanelHandler>() : nullptr;
        if (!panel) break;
        ++rows;
        if (playerHere) {
            panel->Init(std::to_string(place), PlayerName, score, PanelState::Self);
            playerPlaced = true;
            continue;
        }
        // The increment makes bot the opponent's one-based number for the label below. With the
        // player at place 3, table[1] shows as 2 and table[2], one row below the player, as 4.
        const auto& opponent = table[bot++];
        panel->Init(std::to_string(bot + (playerPlaced ? 1 : 0)), opponent.Name,
                    opponent.LastCalculatedMoney.ToString(), PanelState::Opponent);
    }
    // Rows beyond this count may remain from an earlier, longer list.
    VelkStaticHelpers::CleanUnusedChildsOfViewList(*ParentForPlayersList, rows, true);

    if (CurrentPlayerPanel) {
        // Place 0 means below every opponent, so a table of 9999 shows "9999+".
        const std::string ownPlace = place == 0 ? std::to_string(table.size()) + "+" : std::to_string(place);
        CurrentPlayerPanel->Init(ownPlace, PlayerName, score, PanelState::Self);
    }
    if (InfoPanel) InfoPanel->SetActive(false);
    // Runs after the rows are filled and the surplus cleaned up, because the scroll limit depends
    // on the content's height.
    ScrollToPlace(place);
    ShowTimeLeft();
}

void TournamentWindowHandler::ScrollToPlace(int place) {
    if (!PlayersListScroll || !PlayersListLayout) return;
    // The layout is brought up to date before its content height is read below.
    PlayersListLayout->Rebuild();
    engine::RectTransform* content = PlayersListScroll->Content();
    if (!content) return;
    PlayersListScroll->StopMovement();
    // The player's row a little below the top of the view, or the top of the list when they are not in it.
    const float step = TournamentPlayerPanelHandler::Height + RowSpacing;
    // Leaves about two rows visible above the player: place 10 scrolls by 7 steps, while places 1
    // and 2 give negative offsets that the clamp turns into 0.
    const float wanted = place >= 1 && place <= PlayersListLength ? (static_cast<float>(place) - 3.0f) * step : 0.0f;
    // Never negative, so a list shorter than the view stays at the top and the clamp keeps valid
    // bounds.
    const float room = std::max(0.0f, PlayersListLayout->ContentHeight() - ListHeight);
    content->SetAnchoredPosition({0.0f, std::clamp(wanted, 0.0f, room)});
}

void TournamentWindowHandler::ShowTimeLeft() {
    if (!_clock || !_ranking || !TimeLeftText) return;
    const engine::DateTimeOffset end = _ranking->TourneyStartTime().AddDays(RankingTableManager::TourneyDays);
    // Stops at zero once the end has passed.
    const long long seconds = std::max(0LL, static_cast<long long>((end - _clock->UtcNow()).TotalSeconds()));
    // Texts are set only when the whole second changes. The initial -1 can't equal a clamped
    // value, so the first call always writes.
    if (seconds == _shownSecondsLeft) return;
    _shownSecondsLeft = seconds;
    // 200000 seconds show as DAY 2 and TIME 07:33:20.
    TimeLeftText->SetParam("DAY", std::to_string(seconds / 86400));
    TimeLeftText->SetParam("TIME",
                           fmt::format("{:02}:{:02}:{:02}", seconds % 86400 / 3600, seconds % 3600 / 60, seconds % 60));
}

void TournamentWindowHandler::Update() { ShowTimeLeft(); }

void TournamentWindowHandler::ToggleInfoPanel() {
    if (InfoPanel) InfoPanel->SetActive(!InfoPanel->ActiveSelf());
}

}  // namespace game
