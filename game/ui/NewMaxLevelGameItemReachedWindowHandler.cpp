/*
 * Builds and runs the popup that celebrates a new highest creature: two creatures of the level
 * below slide together, burst, and the result appears with its stats and a preview of the next
 * level. Build lays out the hierarchy once and records the rest positions and scales that later
 * runs start from. Construct then supplies the data, and OpenWidow goes through Init, which fills
 * the views, hides what is to be revealed and starts the sequence. Whether a next level exists
 * travels from InitAnimationViews to Init as the active flag of RootGameItemNext.
 */
#include "game/ui/NewMaxLevelGameItemReachedWindowHandler.h"

#include <algorithm>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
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
#include "game/ui/RotatingStripesEffect.h"

namespace game {

namespace {

// The graphic is returned without skeleton data. InitAnimationViews assigns it at each opening, so
// one view can serve any creature.
engine::SkeletonGraphic* CreatureView(engine::GameObject& root, float scale) {
    engine::GameObject* picture = UiLayout::Place(root, "Skeleton", {0.5f, 0.0f}, {0.5f, 0.0f}, {}, {10.0f, 10.0f});
    auto* graphic = picture->AddComponent<engine::SkeletonGraphic>();
    graphic->SetScale(scale);
    return graphic;
}

// Lays out icon, caption and bar across a row 560 wide: the icon takes 0 to 72, the caption starts
// at 84 after a gap of 12, and the bar runs from 270 to 270 + 290 = 560. Just the bar's slider is
// returned, because the icon and caption do not change after this.
engine::Slider* StatRow(engine::GameObject& parent, const std::string& name, const Theme& theme, const char* term,
                        const char* icon, float y) {
    engine::GameObject* row = UiLayout::Box(parent, name, 0.0f, y, 560.0f, 80.0f);
    engine::GameObject* iconBox = UiLayout::Box(*row, "Icon", 0.0f, 4.0f, 72.0f, 72.0f);
    UiLayout::Icon(*iconBox, theme, icon, theme.Colors.Money);
    engine::GameObject* labelArea = UiLayout::Box(*row, "Caption", 84.0f, 0.0f, 180.0f, 80.0f);
    engine::Text* label = UiLayout::Label(*labelArea, "Text", theme, term, theme.Sizes.Caption, theme.Colors.TextDark,
                                          engine::Text::Anchor::MiddleLeft, true);
    UiLayout::Localize(*label, theme, term);
    engine::GameObject* barArea = UiLayout::Box(*row, "BarArea", 270.0f, 20.0f, 290.0f, 40.0f);
    return UiLayout::MakeBar(*barArea, "Bar", theme, {290.0f, 40.0f}).Value;
}

}  // namespace

// Creates the whole window under the parent and returns its handler with the view fields filled.
// Construct still has to be called before an opening can show creature data.
NewMaxLevelGameItemReachedWindowHandler* NewMaxLevelGameItemReachedWindowHandler::Build(engine::GameObject& parent,
                                                                                        const Theme& theme) {
    const UiLayout::Window window = UiLayout::MakeWindow(parent, "NewMaxLevelGameItemWindow", theme,
                                                         {940.0f, 1500.0f}, "Window_NewCreature");
    auto* handler = window.Root->AddComponent<NewMaxLevelGameItemReachedWindowHandler>();
    handler->CloseButton1 = window.Close->GetGameObject();
    engine::GameObject& body = *window.Body;  // 860 x ~1310

    handler->MainContentRoot = UiLayout::Box(body, "MainContentRoot", 0.0f, 0.0f, 860.0f, 560.0f);
    engine::GameObject& stage = *handler->MainContentRoot;
    // Behind the result: turning rays, then the burst.
    handler->Particles1 = UiLayout::Place(stage, "Particles1", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {620.0f, 620.0f});
    engine::GameObject* rays1 = UiLayout::Stretched(*handler->Particles1, "Rays1");
    engine::GameObject* rays2 = UiLayout::Stretched(*handler->Particles1, "Rays2");
    UiLayout::Icon(*rays1, theme, "merge_ray_1", theme.Colors.Money.WithAlpha(0.5f));
    UiLayout::Icon(*rays2, theme, "merge_ray_2", theme.Colors.Money.WithAlpha(0.4f));
    handler->Particles1->AddComponent<RotatingStripesEffect>()->SetSprites(rays1, rays2);
    handler->Particles2 = UiLayout::Place(stage, "Particles2", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {700.0f, 700.0f});
    UiLayout::Icon(*UiLayout::Stretched(*handler->Particles2, "Glow"), theme, "merge_ray_2",
                   engine::Color::White().WithAlpha(0.35f));
    const char* burst[3] = {"merge_ray_1", "merge_ray_2", "merge_ray_1"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* e = UiLayout::Place(stage, "Explosion" + std::to_string(i + 1), {0.5f, 0.5f}, {0.5f, 0.5f},
                                                {0.0f, 20.0f}, {90.0f, 90.0f});
        handler->Explosions[static_cast<std::size_t>(i)] = UiLayout::Icon(*e, theme, burst[i], engine::Color::White());
    }
    // Returns the root, which the sequence moves or reveals, and hands the graphic back through
    // the pointer, which InitAnimationViews fills with a creature.
    auto creature = [&](const char* name, engine::Vector2 at, float scale, engine::SkeletonGraphic** graphic) {
        engine::GameObject* root = UiLayout::Place(stage, name, {0.5f, 0.0f}, {0.5f, 0.0f}, at, {240.0f, 300.0f});
        *graphic = CreatureView(*root, scale);
        return root;
    };
    // The two sources mirror each other around the middle. Their offset of 290 plus half their
    // width, 120, gives 410, which stays inside the stage's half-width of 430.
    handler->RootGameItem1 = creature("RootGameItem1", {-290.0f, 120.0f}, 1.3f, &handler->SkeletonGraphicItem1);
    handler->RootGameItem2 = creature("RootGameItem2", {290.0f, 120.0f}, 1.3f, &handler->SkeletonGraphicItem2);
    handler->RootGameItemResult = creature("RootGameItemResult", {0.0f, 90.0f}, 2.0f, &handler->SkeletonGraphicResult);

    engine::GameObject* nameArea = UiLayout::Box(body, "NameArea", 0.0f, 560.0f, 860.0f, 90.0f);
    handler->NameText = UiLayout::Label(*nameArea, "NameText", theme, "", theme.Sizes.Heading, theme.Colors.TextDark,
                                        engine::Text::Anchor::MiddleCenter, true);
    engine::GameObject* levelArea = UiLayout::Box(body, "LevelArea", 0.0f, 645.0f, 860.0f, 60.0f);
    engine::Text* level = UiLayout::Label(*levelArea, "LevelText", theme, "", theme.Sizes.Body, theme.Colors.TextDim,
                                          engine::Text::Anchor::MiddleCenter);
    // The "1" is a placeholder until InitAnimationViews sets the level of the creature found in
    // the configs.
    handler->LevelLocalizedParam = UiLayout::Localize(*level, theme, "Level_Text", {{"LEVEL", "1"}});

    // The stats take 0 to 560 of the body's 860 and the next-creature panel 600 to 860, leaving a
    // gap of 40. Inside, rows 80 high at 0 and 100 end at 180 of the 190 available.
    handler->StatsPanelRoot = UiLayout::Box(body, "StatsPanelRoot", 0.0f, 730.0f, 560.0f, 190.0f);
    handler->SpeedSlider = StatRow(*handler->StatsPanelRoot, "Speed", theme, "NewCreature_Speed", "icon_speed_boost", 0.0f);
    handler->EarningsSlider =
        StatRow(*handler->StatsPanelRoot, "Earnings", theme, "NewCreature_Earnings", "icon_money", 100.0f);

    handler->RootGameItemNext = UiLayout::Box(body, "RootGameItemNext", 600.0f, 700.0f, 260.0f, 260.0f);
    UiLayout::Picture(*handler->RootGameItemNext, theme, "panel", theme.Colors.WindowFace)->SetRaycastTarget(false);
    engine::GameObject* nextCaption = UiLayout::Box(*handler->RootGameItemNext, "Caption", 0.0f, 4.0f, 260.0f, 50.0f);
    UiLayout::Localize(*UiLayout::Label(*nextCaption, "Text", theme, "", theme.Sizes.Caption, theme.Colors.TextDim,
                                        engine::Text::Anchor::MiddleCenter, true),
                       theme, "NewCreature_Next");
    engine::GameObject* nextStage = UiLayout::Box(*handler->RootGameItemNext, "Stage", 0.0f, 60.0f, 260.0f, 190.0f);
    handler->SkeletonGraphicNext = CreatureView(*nextStage, 0.9f);
    UiLayout::RectOf(*handler->SkeletonGraphicNext->GetGameObject()).SetAnchoredPosition({0.0f, 14.0f});

    engine::Button* ok = UiLayout::MakeBottomButton(body, "CloseButton2", theme, "Button_Ok");
    handler->CloseButton2 = ok->GetGameObject();
    // Both buttons lead to the same CloseWindow. The subscriptions are kept on the handler that
    // the lambdas capture.
    handler->Keep(ok->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));

    // Read after the creatures are placed and before any sequence has moved them. PlaySequence
    // puts them back here at the start and again after the slide.
    handler->_creatureRest = {handler->RootGameItem1->GetTransform().LocalPosition(),
                              handler->RootGameItem2->GetTransform().LocalPosition()};
    // The burst grows to a multiple of these scales and is set back to them afterwards.
    for (int i = 0; i < 3; ++i)
        handler->_explosionScales[static_cast<std::size_t>(i)] =
            handler->Explosions[static_cast<std::size_t>(i)]->GetGameObject()->GetTransform().LocalScale();
    window.Root->SetActive(false);
    return handler;
}

// The player state and configs are kept by address and must outlive the window's use of them. An
// empty skeleton function or null settings are accepted: the creatures then get null skeleton
// data, or the event level is not stored.
void NewMaxLevelGameItemReachedWindowHandler::Construct(PlayerInfoController& playerInfo,
                                                        const ConfigsManager& configs, GameItemSkeletons skeletons,
                                                        engine::Settings* settings) {
    _playerInfo = &playerInfo;
    _configs = &configs;
    _skeletons = std::move(skeletons);
    _settings = settings;
}

// Fills the views and starts the sequence before the window opens. In the DragonsEvent environment
// the level is stored before the event is raised, so a listener that reads the setting finds the
// new value. Without settings the event is still raised.
void NewMaxLevelGameItemReachedWindowHandler::OpenWidow(int gameItemLevelOpened) {
    Init(gameItemLevelOpened);
    OpenWindow();
    if (_playerInfo && _playerInfo->GetCurrentGameEnvironment() == GameEnvironment::DragonsEvent) {
        if (_settings) _settings->SetInt("maxLevelOnEvent", gameItemLevelOpened);
        OnEventLevelReached.Raise(gameItemLevelOpened);
    }
}

void NewMaxLevelGameItemReachedWindowHandler::InitAnimationViews() {
    if (!_configs) return;
    const auto& rows = _configs->GetGameItemsDto().GameItems;
    const int count = static_cast<int>(rows.size());
    const int level = _gameItemLevelOpened;
    // A result needs a level below it to be merged from, so level 1 is refused, as is a level
    // beyond the table. With 10 rows, 2 to 10 pass. A refused level leaves the creature views,
    // texts and bars as they were.
    if (level < 2 || level > count) {
        engine::Log::Error("Wrong Gameitem level trying to make a popup window on new max level item opened: " +
                           std::to_string(level));
        return;
    }
    // Setting the time scale to 1 here matters for a view that was frozen earlier, as the next
    // creature's is below.
    const auto show = [this](engine::SkeletonGraphic* graphic, int creatureLevel) {
        if (!graphic) return;
        graphic->SetSkeletonData(_skeletons ? _skeletons(creatureLevel) : nullptr);
        graphic->SetAnimation("idle", true);
        graphic->SetTimeScale(1.0f);
    };
    // Both sources show the same creature, one level under the result.
    show(SkeletonGraphicItem1, level - 1);
    show(SkeletonGraphicItem2, level - 1);
    show(SkeletonGraphicResult, level);
    // If no row is found, name, level text and speed bar keep their former content, while the
    // earnings bar and the next creature are still updated.
    const GameItemDto* result = _configs->GetGameItemConfigByLevel(level);
    if (result) {
        if (NameText) NameText->SetText(result->Name);
        if (LevelLocalizedParam) LevelLocalizedParam->SetParam("LEVEL", std::to_string(result->Level));
        // The range check above guarantees at least two rows, so front() exists. The speed bar
        // places the result between the slowest and fastest creature: with speeds 2, 3 and 6, a
        // result of 3 gives (3 - 2) / (6 - 2) = 0.25, and the slowest gives 0.
        float lowest = rows.front().Speed, highest = rows.front().Speed;
        for (const GameItemDto& row : rows) {
            lowest = std::min(lowest, row.Speed);
            highest = std::max(highest, row.Speed);
        }
        // A table where every creature flies alike has no spread to show: the bar is full.
        if (SpeedSlider)
            SpeedSlider->SetValueWithoutNotify(highest > lowest ? (result->Speed - lowest) / (highest - lowest) : 1.0f);
    }
    // This bar shows the level's place in the table, not an income figure: level 5 of 20 gives
    // 0.25. The casts keep the division from truncating to 0.
    if (EarningsSlider) EarningsSlider->SetValueWithoutNotify(static_cast<float>(level) / static_cast<float>(count));
    if (level < count) {
        show(SkeletonGraphicNext, level + 1);
        // The next creature stands still: it is a goal, not yet alive.
        if (SkeletonGraphicNext) SkeletonGraphicNext->SetTimeScale(0.0f);
    } else if (RootGameItemNext) {
        // At the top level there is nothing to preview. Init reads this flag right after the call.
        RootGameItemNext->SetActive(false);
    }
}

// Prepares a run from the start state. The order matters: the next view is activated,
// InitAnimationViews may switch it off, the flag is read, and then the loop hides the view
// whatever the answer was. Reading it after the loop would give false for any level.
void NewMaxLevelGameItemReachedWindowHandler::Init(int gameItemLevelOpened) {
    _gameItemLevelOpened = gameItemLevelOpened;
    // Without built views there is nothing to fill or animate; the level is remembered all the
    // same.
    if (!RootGameItemResult) return;
    // The next view is shown by the sequence when there is a next level.
    RootGameItemNext->SetActive(true);
    InitAnimationViews();
    // ActiveSelf looks at the object's own flag, which is meaningful even while the window around
    // it is still hidden.
    const bool hasNext = RootGameItemNext->ActiveSelf();
    // The two source creatures are not in this list, because the sequence begins with them in
    // view.
    for (engine::GameObject* hidden : {RootGameItemResult, RootGameItemNext, StatsPanelRoot, Particles1, Particles2,
                                       CloseButton1, CloseButton2})
        hidden->SetActive(false);
    for (engine::Image* explosion : Explosions) explosion->GetGameObject()->SetActive(false);
    CloseButton1->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    CloseButton2->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    _hasNext = hasNext;
    PlaySequence();
}

// Builds the timeline in steps: slide together, burst with the result, stats with the next
// creature, then the close buttons. Append starts a new step after the previous one, and Join runs
// alongside the step last appended.
void NewMaxLevelGameItemReachedWindowHandler::PlaySequence() {
    using engine::Tweens;
    // A run still in progress is stopped before the positions are reset; otherwise two sequences
    // would drive the same transforms.
    if (_sequence.IsActive()) _sequence.Kill();
    RootGameItem1->GetTransform().SetLocalPosition(_creatureRest[0]);
    RootGameItem2->GetTransform().SetLocalPosition(_creatureRest[1]);
    _sequence = Tweens::NewSequence(*GetGameObject());
    // Just x changes, from -290 and 290 to the middle. Both creatures were placed at the same
    // height, so the first one's y and z serve for both.
    const engine::Vector3 centre{0.0f, _creatureRest[0].y, _creatureRest[0].z};
    _sequence.Append(Tweens::LocalMove(RootGameItem1->GetTransform(), centre, SlideSeconds).SetEase(engine::Ease::InBack));
    _sequence.Join(Tweens::LocalMove(RootGameItem2->GetTransform(), centre, SlideSeconds).SetEase(engine::Ease::InBack));
    _sequence.AppendCallback([this] {
        RootGameItemResult->SetActive(true);
        Particles1->SetActive(true);
        for (engine::Image* explosion : Explosions) {
            explosion->GetGameObject()->SetActive(true);
            explosion->SetAlpha(1.0f);
        }
        // The sources go back to their places at the moment the burst appears and stay active, so
        // they stand on either side of the result.
        RootGameItem1->GetTransform().SetLocalPosition(_creatureRest[0]);
        RootGameItem2->GetTransform().SetLocalPosition(_creatureRest[1]);
    });
    for (int i = 0; i < 3; ++i) {
        engine::Image* explosion = Explosions[static_cast<std::size_t>(i)];
        // The three images last 0.2, 0.4 and 0.6 seconds. Just the first fade is appended and the
        // rest joined, so they start together and the burst takes 0.6 seconds in all, growing to 8
        // times the recorded scale: 90 becomes 720 at scale 1.
        const float seconds = 0.2f * static_cast<float>(i + 1);
        auto fade = Tweens::Fade(*explosion->GetGameObject(), [explosion] { return explosion->Alpha(); },
                                 [explosion](float a) { explosion->SetAlpha(a); }, 0.0f, seconds);
        if (i == 0) _sequence.Append(fade); else _sequence.Join(fade);
        _sequence.Join(Tweens::Scale(explosion->GetGameObject()->GetTransform(),
                                     _explosionScales[static_cast<std::size_t>(i)] * 8.0f, seconds));
    }
    // Joined to the burst, so the result grows while the images fade in front of the change.
    VelkStaticHelpers::JoinPopInElementToSequence(PopInSeconds, _sequence, RootGameItemResult->GetTransform());
    _sequence.AppendCallback([this] {
        StatsPanelRoot->SetActive(true);
        if (_hasNext) RootGameItemNext->SetActive(true);
        Particles2->SetActive(true);
        // Puts the burst back for the next opening. The growth target is absolute, so images left
        // at 8 times their scale would have nothing left to grow.
        for (int i = 0; i < 3; ++i) {
            engine::Image* explosion = Explosions[static_cast<std::size_t>(i)];
            explosion->GetGameObject()->SetActive(false);
            explosion->GetGameObject()->GetTransform().SetLocalScale(_explosionScales[static_cast<std::size_t>(i)]);
            explosion->SetAlpha(1.0f);
        }
    });
    VelkStaticHelpers::AddPopInElementToSequence(PopInSeconds, _sequence, StatsPanelRoot->GetTransform());
    // Queued whether or not a next level exists. Without one the object was not activated above,
    // so nothing of it is seen.
    VelkStaticHelpers::JoinPopInElementToSequence(PopInSeconds, _sequence, RootGameItemNext->GetTransform());
    // The close buttons come last, so neither can be pressed until the stats have been revealed.
    _sequence.AppendCallback([this] {
        CloseButton1->SetActive(true);
        CloseButton2->SetActive(true);
    });
    VelkStaticHelpers::AddPopInElementToSequence(PopInSeconds, _sequence, CloseButton1->GetTransform());
    VelkStaticHelpers::JoinPopInElementToSequence(PopInSeconds, _sequence, CloseButton2->GetTransform());
}

}  // namespace game
