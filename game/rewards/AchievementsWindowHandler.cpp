/*
 * Builds the achievements window hidden and refills its rows from the player's quest entries on
 * opening and after a claim. Build lays out two daily rows at fixed places and a scrolling list
 * below them; Construct then hands in the services, without which the refills do nothing. A row's
 * claim comes back through the callback the row was given: the quests pay, the rows are filled
 * again and the badge is recomputed. Entry pointers are looked up anew in each refill and not
 * kept, because the entry list they point into may be replaced or grow.
 */
#include "game/rewards/AchievementsWindowHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewTemplate.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/common/VelkStaticHelpers.h"
#include "game/core/ConfigsManager.h"
#include "game/economy/PlayerInfoController.h"
#include "game/quests/QuestsManager.h"
#include "game/rewards/QuestListItemWindowHandler.h"
#include "game/ui/ITalkingPerson.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

namespace {

constexpr float WindowHeight = 1700.0f;
constexpr float RowGap = 14.0f;

// The label starts empty and gets its text from the localized term. At x 10 and 840 wide it leaves
// a margin of 10 on both sides of the 860 wide body.
engine::GameObject* Header(engine::GameObject& body, const char* name, const Theme& theme, const char* term, float y) {
    engine::GameObject* area = UiLayout::Box(body, name, 10.0f, y, 840.0f, 60.0f);
    UiLayout::Localize(*UiLayout::Label(*area, "Text", theme, "", theme.Sizes.Heading, theme.Colors.TextDark,
                                        engine::Text::Anchor::MiddleLeft, true),
                       theme, term);
    return area;
}

}  // namespace

AchievementsWindowHandler* AchievementsWindowHandler::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window = UiLayout::MakeWindow(
        parent, "AchievementsWindow", theme, {theme.Space.WindowWidth, WindowHeight}, "Window_Achievements");
    auto* handler = window.Root->AddComponent<AchievementsWindowHandler>();
    handler->_theme = &theme;
    engine::GameObject& body = *window.Body;  // 860 wide

    // Distance from the top of one daily row to the next. For a row height H the second daily row
    // starts at 70 + H + 14 = H + 84, and the achievements header at 70 + 2(H + 14) + 10 = 2H +
    // 108.
    constexpr float rowStep = QuestListItemWindowHandler::Height + RowGap;
    Header(body, "DailyQuestsHeader", theme, "Quests_DailyHeader", 0.0f);
    const auto dailyRow = [&](const char* name, float y) {
        QuestListItemWindowHandler* row = QuestListItemWindowHandler::Build(body.GetTransform(), name, theme, true);
        UiLayout::RectOf(*row->GetGameObject()).SetAnchoredPosition({0.0f, -y});
        return row;
    };
    handler->DailyQuest1 = dailyRow("DailyQuest1", 70.0f);
    handler->DailyQuest2 = dailyRow("DailyQuest2", 70.0f + rowStep);
    const float listTop = 70.0f + 2.0f * rowStep + 10.0f;
    Header(body, "AchievementsHeader", theme, "Quests_AchievementsHeader", listTop);

    // The chains scroll inside their viewport; rows are built from the first ("QuestItemPanel0").
    const float viewTop = listTop + 70.0f;
    // What the window's height leaves after both paddings, the title and the gap; the viewport
    // takes the part of it below viewTop, so a change to the rows above resizes the list by
    // itself.
    const float bodyHeight = WindowHeight - (theme.Space.Padding * 2.0f + theme.Sizes.Title * 1.6f + theme.Space.Gap);
    engine::GameObject* view =
        UiLayout::Box(body, "AchievementsList", 0.0f, viewTop, QuestListItemWindowHandler::Width, bodyHeight - viewTop);
    view->AddComponent<engine::Image>(nullptr, engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    engine::GameObject* content = UiLayout::Box(*view, "Content", 0.0f, 0.0f, QuestListItemWindowHandler::Width, 10.0f);
    auto& contentRect = UiLayout::RectOf(*content);
    // Anchored along the viewport's top edge with no extra width, the content is as wide as the
    // viewport. With the pivot at its top it grows downward, so the first row stays at the top
    // whatever the number of rows. The height of 10 is only a start: the layout fits it to the
    // rows.
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect.SetPivot({0.5f, 1.0f});
    contentRect.SetSizeDelta({0.0f, 10.0f});
    contentRect.SetAnchoredPosition({});
    auto* layout = content->AddComponent<engine::LayoutGroup>();
    layout->SetSpacing(RowGap);
    layout->SetFitHeightToContent(true);
    scroll->SetContent(&contentRect);
    handler->ParentForAchievementsList = content;
    // The row factory captures this pointer by value, so it does not refer to a local of Build;
    // the theme itself must live as long as rows can still be created.
    const Theme* look = &theme;
    engine::ViewTemplate::Create(
        content->GetTransform(), std::string(RowPrefix) + "0",
        [look](engine::Transform& parent, const std::string& name) {
            return QuestListItemWindowHandler::Build(parent, name, *look, false)->GetGameObject();
        });
    // Row 0 exists before any quest is known; hidden, it is not counted by ShownAchievementRows.
    content->GetTransform().GetChild(0)->GetGameObject()->SetActive(false);

    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

// Must run before the first opening. Only addresses are stored, so the services have to outlive
// the window.
void AchievementsWindowHandler::Construct(PlayerInfoController& playerInfo, const ConfigsManager& configs,
                                          QuestsManager& quests, const engine::Clock& clock,
                                          ITalkingPerson* talkingPerson) {
    _playerInfo = &playerInfo;
    _configs = &configs;
    _quests = &quests;
    _clock = &clock;
    _talkingPerson = talkingPerson;
    // The daily rows exist since Build and get the clock once; achievement rows can be created
    // later and get it in each refill.
    for (QuestListItemWindowHandler* row : {DailyQuest1, DailyQuest2}) {
        if (row) row->SetClock(&clock);
    }
}

void AchievementsWindowHandler::OpenWindow() {
    PlaySound(SoundId::ClickBasic);
    // Filled before it is shown, so the rows of the previous opening are not seen.
    Init();
    ShowInFront();
    if (_playerInfo && !_playerInfo->OpenedAchievementsWindow) {
        if (_talkingPerson) _talkingPerson->OpenDialog("TalkingPersonAchievementsWindowOpen");
        // Set even when there is no talking person, so the line does not turn up at a later
        // opening.
        _playerInfo->OpenedAchievementsWindow = true;
    }
}

void AchievementsWindowHandler::Init() {
    InitDailyQuests();
    InitAchievements();
}

void AchievementsWindowHandler::InitDailyQuests() {
    InitDailyQuest(DailyQuest1, QuestsManager::DailyQuest1Id);
    InitDailyQuest(DailyQuest2, QuestsManager::DailyQuest2Id);
}

void AchievementsWindowHandler::InitDailyQuest(QuestListItemWindowHandler* row, int questId) {
    if (!row || !_quests || !_configs) return;
    const PlayerQuestInfo* entry = _quests->FindEntry(questId);
    const QuestInfoEntryDto* quest = _configs->GetQuestInfoById(questId);
    // A world without this daily quest (a damaged save, a table without it) shows no empty row.
    row->GetGameObject()->SetActive(entry && quest);
    if (!entry || !quest) return;
    // The return time is passed only for a claimed quest. An unclaimed entry that still holds a
    // time from an earlier day is shown without it.
    row->Init(
        *quest, entry->QuestProgress,
        [this](int id, std::optional<engine::DateTimeOffset> next, engine::Vector3 from) {
            OnQuestRewardClaimed(id, next, from);
        },
        entry->QuestRewardClaimed ? entry->NextQuestAvailableTime : std::nullopt);
}

void AchievementsWindowHandler::InitAchievements() {
    if (!ParentForAchievementsList || !_quests || !_configs) return;
    engine::Transform& list = ParentForAchievementsList->GetTransform();
    // These point into the player's entry list and hold only while it is unchanged; nothing in the
    // loop claims or unlocks a quest.
    const std::vector<const PlayerQuestInfo*> listed = _quests->ListedAchievements();
    int index = 0;
    for (const PlayerQuestInfo* entry : listed) {
        const QuestInfoEntryDto* quest = _configs->GetQuestInfoById(entry->QuestId);
        engine::GameObject* object = VelkStaticHelpers::GetOrCreateViewForItemInListByIndex(list, RowPrefix, index);
        auto* row = object ? object->GetComponent<QuestListItemWindowHandler>() : nullptr;
        // An entry without a configured quest leaves index as it is, so the next entry takes the
        // same row and no gap appears. With entries A, B and C, and B not configured, A gets row 0
        // and C row 1.
        if (!row || !quest) continue;
        row->SetClock(_clock);
        row->Init(
            *quest, entry->QuestProgress,
            [this](int id, std::optional<engine::DateTimeOffset> next, engine::Vector3 from) {
                OnQuestRewardClaimed(id, next, from);
            },
            std::nullopt);
        ++index;
    }
    // Rows are kept hidden rather than destroyed: the list is refilled in the same frame as a claim.
    VelkStaticHelpers::CleanUnusedChildsOfViewList(list, index, true);
    // After the unused rows are hidden, so that the content's height follows the rows that remain.
    if (auto* layout = ParentForAchievementsList->GetComponent<engine::LayoutGroup>()) layout->Rebuild();
}

void AchievementsWindowHandler::OnQuestRewardClaimed(int questId, std::optional<engine::DateTimeOffset> next,
                                                     engine::Vector3 rewardIconPosition) {
    // The order matters: the claim changes the entry, Init then shows the changed entry, and last
    // the badge is recomputed. The refill also runs when nothing was paid, which brings the rows
    // back in line with the entries.
    Claim(questId, next, rewardIconPosition);
    Init();
    if (_quests) _quests->RewardClaimed(questId);
}

void AchievementsWindowHandler::Claim(int questId, std::optional<engine::DateTimeOffset> /*next*/,
                                      engine::Vector3 from) {
    // Without a clock nothing is claimed, since the claim needs the local time to set a daily
    // quest's return.
    if (!_quests || !_clock) return;
    // The quests pay first and only once; the coins and the splash only show what was paid.
    const std::optional<GameReward> paid = _quests->ClaimQuestReward(questId, _clock->LocalNow());
    MainUiCanvasHandler* main = MainScreen();
    // With no main screen the reward has still been paid; just the flying coins and the splash are
    // left out.
    if (!paid || !main) return;
    switch (paid->GameRewardType) {
        case GameRewardType::HardCurrency:
            main->AnimateFlyingHardCurrency(from, false);
            main->ShowSplashForBonusEffect(RewardType::HardCurrency);
            break;
        case GameRewardType::SoftCurrency:
            main->AnimateFlyingSoftCurrency(from, false);
            main->ShowSplashForBonusEffect(RewardType::SoftCurrency);
            break;
        // A reward of another type is paid as well, without an effect.
        default: break;
    }
}

// Reads the rows back from the list itself. If an earlier refill needed five rows and the last one
// three, the two hidden ones are passed over.
std::vector<QuestListItemWindowHandler*> AchievementsWindowHandler::ShownAchievementRows() const {
    std::vector<QuestListItemWindowHandler*> rows;
    if (!ParentForAchievementsList) return rows;
    const engine::Transform& list = ParentForAchievementsList->GetTransform();
    for (int i = 0; i < list.ChildCount(); ++i) {
        engine::GameObject* child = list.GetChild(i)->GetGameObject();
        auto* row = child->ActiveSelf() ? child->GetComponent<QuestListItemWindowHandler>() : nullptr;
        if (row) rows.push_back(row);
    }
    return rows;
}

}  // namespace game
