/*
 * Builds the rating window and keeps its list in step with the bots' table. Build creates the
 * widgets and a row template, and Construct then connects the data. From there OpenWindow and the
 * table's change event both go through RefreshScores, which sorts a copy, fills one row per entry
 * and remembers which row is the player's. That remembered row is what the pinned copy depends on:
 * it is compared with the visible area after each refresh and again in Update.
 */
#include "game/competitions/RatingListWindow.h"

#include <algorithm>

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
#include "game/competitions/BotsNamesAndScoreFiles.h"
#include "game/competitions/RatingDialogs.h"
#include "game/competitions/RatingItem.h"

namespace game {

namespace {

constexpr float ListWidth = 860.0f;
constexpr float ListTop = 250.0f;
constexpr float ListHeight = 1000.0f;
constexpr float RowSpacing = 8.0f;
constexpr float ListPadding = 8.0f;

}  // namespace

// The returned window is inactive and has no data yet. Until Construct is called, opening it shows
// no entries, because RefreshScores needs the bots.
RatingListWindow* RatingListWindow::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window =
        UiLayout::MakeWindow(parent, "RatingWindow", theme, {theme.Space.WindowWidth, 1580.0f}, "Window_EventRating");
    auto* handler = window.Root->AddComponent<RatingListWindow>();
    engine::GameObject& body = *window.Body;  // 860 wide

    // The head: the event's guide with a line of the event, and the player's rank.
    engine::GameObject* guide = UiLayout::Box(body, "Guide", 0.0f, 0.0f, 200.0f, 230.0f);
    UiLayout::Icon(*guide, theme, "talking_person", theme.Colors.ButtonOrange);
    engine::GameObject* bubble = UiLayout::Box(body, "Bubble", 210.0f, 10.0f, 400.0f, 210.0f);
    UiLayout::Picture(*bubble, theme, "speech_bubble", theme.Colors.WindowFace);
    engine::GameObject* line = UiLayout::Box(*bubble, "Line", 30.0f, 20.0f, 340.0f, 170.0f);
    handler->dialogs = bubble->AddComponent<RatingDialogs>();
    handler->dialogs->text = UiLayout::Localize(
        *UiLayout::Label(*line, "Text", theme, "", theme.Sizes.Caption, theme.Colors.TextDark,
                         engine::Text::Anchor::MiddleCenter),
        theme, "rating_intro0");
    engine::GameObject* rankPanel = UiLayout::Box(body, "RankPanel", 630.0f, 30.0f, 230.0f, 170.0f);
    UiLayout::Picture(*rankPanel, theme, "panel", theme.Colors.HudPanel);
    engine::GameObject* rankCaption = UiLayout::Box(*rankPanel, "Caption", 0.0f, 10.0f, 230.0f, 50.0f);
    UiLayout::Localize(*UiLayout::Label(*rankCaption, "Text", theme, "", theme.Sizes.Caption, theme.Colors.TextDim),
                       theme, "EventRating_Rank");
    engine::GameObject* rankArea = UiLayout::Box(*rankPanel, "RankArea", 0.0f, 60.0f, 230.0f, 100.0f);
    handler->rankText = UiLayout::Label(*rankArea, "RankText", theme, "", theme.Sizes.Title, theme.Colors.Money,
                                        engine::Text::Anchor::MiddleCenter, true);

    // The list of the hundred.
    const RankingListView::Parts list =
        RankingListView::Build(body, "ScoresList", theme, ListTop, ListWidth, ListHeight, ListPadding, RowSpacing);
    handler->scrollRect = list.View;
    handler->scrollView = list.Scroll;
    handler->layout = list.Layout;
    handler->scoresRoot = list.Rows;
    // List rows lose the padding on both sides: 860 - 2 * 8 = 844.
    const float rowWidth = ListWidth - 2.0f * ListPadding;
    // The row builder captures the theme by copy, so it does not rely on the caller's reference
    // once Build has returned. The template bears the name of row 0, matching the
    // prefix-plus-index names that RefreshScores and Row use.
    engine::ViewTemplate::Create(*handler->scoresRoot, std::string(RowPrefix) + "0",
                                 [theme, rowWidth](engine::Transform& parent, const std::string& name) {
                                     return RatingItem::Build(parent, name, theme, rowWidth)->GetGameObject();
                                 });

    // The player's row again, pinned over the list's lower edge while theirs is out of sight.
    engine::GameObject* pinned = UiLayout::Box(body, "UserScore", 0.0f, ListTop + ListHeight + 24.0f, ListWidth,
                                               RatingItem::Height);
    // Built by the same function as the list rows, so both look alike, but at the full 860 because
    // no list padding applies here.
    handler->userScoreItem = RatingItem::Build(pinned->GetTransform(), "UserScoreItem", theme, ListWidth);

    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

// Only a pointer to the bots is kept, so they must outlive the window's use of them.
void RatingListWindow::Construct(BotsNamesAndScoreFiles& bots, engine::Random* random) {
    _bots = &bots;
    if (dialogs) dialogs->Construct(random);
    _scoresChanged = bots.Ratings().scoresChanged.Subscribe([this](const std::vector<ScoreTable>& scores) {
        // Changes that arrive while the window is closed are dropped, which loses nothing:
        // OpenWindow rebuilds the list from the current table.
        if (IsOpened()) RefreshScores(scores);
    });
}

void RatingListWindow::OpenWindow() {
    if (_bots) {
        RefreshScores(_bots->Table());
        _bots->RefresUserRank();
        // RefreshScores has already written this label, but the rank was refreshed after that, so
        // it is read once more.
        if (rankText) rankText->SetText(std::to_string(_bots->ShownRank()));
    }
    GameWindow::OpenWindow();
    // Comes after the base class has opened the window, so the bubble starts its pop-in on an open
    // window.
    if (dialogs) dialogs->Show();
}

RatingItem* RatingListWindow::Row(int index) const {
    // The bound is the count from the last refresh, not the number of children, so a child beyond
    // that count is never handed out.
    if (!scoresRoot || index < 0 || index >= _rows) return nullptr;
    engine::GameObject* row = engine::ViewList::FindChild(*scoresRoot, RowPrefix + std::to_string(index));
    return row ? row->GetComponent<RatingItem>() : nullptr;
}

std::string RatingListWindow::RankLabel() const { return rankText ? rankText->GetText() : std::string(); }

bool RatingListWindow::IsPinnedRowShown() const {
    return userScoreItem && userScoreItem->GetGameObject()->ActiveSelf();
}

// Reuses or creates a view for each sorted entry, fills it, then trims the list to the number
// filled. It does not check whether the window is open; the event handler does that.
void RatingListWindow::RefreshScores(const std::vector<ScoreTable>& scores) {
    if (!scoresRoot || !_bots) return;
    // The argument may be the shared table itself, so a copy is sorted and the caller's order
    // stays as it was.
    std::vector<ScoreTable> sorted = scores;
    BotsNamesAndScoreFiles::SortByScore(sorted);
    const std::string user = _bots->GetUserName();
    // Cleared first, so a table without the player leaves no stale row behind; the pinned copy
    // then stays shown.
    userScoreInTableTransform = nullptr;
    int rows = 0;
    for (int i = 0; i < static_cast<int>(sorted.size()); ++i) {
        engine::GameObject* view = VelkStaticHelpers::GetOrCreateViewForItemInListByIndex(*scoresRoot, RowPrefix, i);
        auto* item = view ? view->GetComponent<RatingItem>() : nullptr;
        // A view that cannot be had ends the list here, and the rows counted so far become the
        // whole list.
        if (!item) break;
        // Rows are found by their list name; the row's own name follows the entry, so keep the list name.
        const bool isUser = sorted[static_cast<std::size_t>(i)].name == user;
        item->Init(sorted[static_cast<std::size_t>(i)], i, isUser, _bots->ShownRank());
        view->SetName(RowPrefix + std::to_string(i));
        ++rows;
        if (isUser) {
            userScoreInTableTransform = item;
            if (userScoreItem) userScoreItem->Init(sorted[static_cast<std::size_t>(i)], i, true, _bots->ShownRank());
        }
    }
    _rows = rows;
    VelkStaticHelpers::CleanUnusedChildsOfViewList(*scoresRoot, rows, true);
    // Must come before the pinned-row check below, which reads the rows' world positions.
    if (layout) layout->Rebuild();
    if (rankText) rankText->SetText(std::to_string(_bots->ShownRank()));
    UpdatePinnedRow();
}

// Scrolling moves the player's row without going through RefreshScores, so its visibility is
// checked again here.
void RatingListWindow::Update() { UpdatePinnedRow(); }

// Shows the pinned copy when the player's row lies wholly outside the visible area, or when there
// is no such row to compare.
void RatingListWindow::UpdatePinnedRow() {
    if (!userScoreItem) return;
    bool outside = true;
    if (userScoreInTableTransform && scrollRect) {
        const auto row = UiLayout::RectOf(*userScoreInTableTransform->GetGameObject()).GetWorldCorners();
        const auto area = UiLayout::RectOf(*scrollRect).GetWorldCorners();
        // Taking the minimum and maximum makes the test independent of which of the two corners is
        // the higher one.
        const float rowBottom = std::min(row[0].y, row[2].y), rowTop = std::max(row[0].y, row[2].y);
        const float areaBottom = std::min(area[0].y, area[2].y), areaTop = std::max(area[0].y, area[2].y);
        // A partly visible row counts as in sight. With the area from 200 to 1200, a row from 1150
        // to 1268 hides the pinned copy, while one from 1210 to 1328 shows it.
        outside = rowTop < areaBottom || rowBottom > areaTop;
    }
    userScoreItem->GetGameObject()->SetActive(outside);
}

}  // namespace game
