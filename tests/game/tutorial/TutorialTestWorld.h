#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/testing/PointerDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/SceneBasics.h"
#include "game/common/Theme.h"
#include "game/economy/IGameItemInfo.h"
#include "game/persistence/GameSaveDtoV2.h"
#include "game/tutorial/IGameLoadState.h"
#include "game/tutorial/ITutorialAnalytics.h"
#include "game/tutorial/ITutorialBoard.h"
#include "game/tutorial/TalkingPersonHandler.h"
#include "game/tutorial/TutorialCanvasBuilder.h"
#include "game/tutorial/TutorialCursor.h"
#include "game/tutorial/TutorialDarkPanelHandler.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStepHandlersBuilder.h"
#include "game/tutorial/TutorialStepName.h"
#include "game/tutorial/UiTipsHandler.h"
#include "tests/game/testing/GameTestWorld.h"

namespace game::testing {

class FakeGameLoadState final : public IGameLoadState {
public:
    bool IsGameLoaded() const override { return loaded; }
    bool loaded = true;
};

// Reports as lines: "step GameItemBuy1", "full completion".
class RecordingTutorialAnalytics final : public ITutorialAnalytics {
public:
    void SendTutorialStepCompleted(TutorialSteps step) override { journal.push_back("step " + TutorialStepName(step)); }
    void SendTutorialFullCompletion() override { journal.push_back("full completion"); }
    std::vector<std::string> journal;
};

class FakeGameItem final : public IGameItemInfo {
public:
    explicit FakeGameItem(int level = 1) : level(level) {}
    int GetLevel() const override { return level; }
    int level;
};

// Cells one world unit wide in a row of three per line, from the top left
// of the view; a spawn takes the first free cell, in a closed box.
class FakeBoard final : public ITutorialBoard {
public:
    explicit FakeBoard(int cellCount = 9) {
        for (int i = 0; i < cellCount; ++i) {
            TutorialBoardCell cell;
            // i % 3 is the column and i / 3 the row, with centres two units apart. Cell 4 is in
            // column 1 and row 1, so its centre is (0, 3).
            cell.Bounds.Center = {-2.0f + 2.0f * (i % 3), 5.0f - 2.0f * (i / 3), 0.0f};
            cell.Bounds.Extents = {0.5f, 0.5f, 0.0f};
            cells.push_back(cell);
        }
    }
    // Returns a copy, so a caller has to ask again to see later changes.
    std::vector<TutorialBoardCell> ParkingPlatforms() const override { return cells; }
    std::optional<int> SpawnNewGameItemByLevel(int level, LootBoxTier tier, bool addToQueueIfNoFreeSpace) override {
        // Written down before the search, so a request on a full board is listed too. The queue
        // flag only adds " queued" to the line; the fake queues nothing.
        spawns.push_back("level " + std::to_string(level) + " " + std::string(EnumName(tier)) +
                         (addToQueueIfNoFreeSpace ? " queued" : ""));
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            if (!cells[i].IsFree) continue;
            Park(i, level, false);
            return i;
        }
        return std::nullopt;
    }

    void Park(int cell, int level, bool opened = true) {
        cells[cell].IsFree = false;
        cells[cell].GameItemLevel = level;
        cells[cell].IsLootBoxOpened = opened;
    }
    // Levels in cell order; 0 leaves a cell free.
    void Fill(std::initializer_list<int> levels) {
        int i = 0;
        // A 0 skips its cell without clearing it, so a creature parked earlier stays. The list
        // must not be longer than the board, as Park doesn't check the index.
        for (int level : levels) {
            if (level > 0) Park(i, level);
            ++i;
        }
    }
    // Resets the content but carries the bounds over, so the cell keeps its place on screen.
    void Clear(int cell) { cells[cell] = TutorialBoardCell{true, 0, true, false, cells[cell].Bounds}; }

    std::vector<TutorialBoardCell> cells;
    std::vector<std::string> spawns;
};

// A headless main scene as the tutorial sees it (the shared test world's): a camera over a 1080 x 1920
// screen (100 pixels per unit, so cell centres land on whole pixels), a
// main-screen canvas with the buy button and the new-creature window's
// panel, the tutorial canvas with every handler of the first eighteen steps,
// an event system for taps, a fake board, game loop and analytics.
class TutorialWorld {
public:
    static constexpr int GameItemLevelsCount = 40;

    TutorialWorld() {
        engine::Log::SetConsoleEnabled(false);
        engine::Scene::ActivationBatch batch(scene);
        engine::GameObject* screen = SceneBasics::AddScreenCanvas(scene, "MainScreen", 0);
        buyButtonObject = screen->CreateChild<engine::RectTransform>("BuyButton");
        Rect(buyButtonObject).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        Rect(buyButtonObject).SetSizeDelta({400.0f, 200.0f});
        Rect(buyButtonObject).SetAnchoredPosition({0.0f, 200.0f});
        buyButtonObject->AddComponent<engine::Image>();
        buyButton = buyButtonObject->AddComponent<engine::Button>();
        buyTaps = buyButton->OnClick.Subscribe([this] { ++buyButtonPresses; });
        windowPanel = screen->CreateChild<engine::RectTransform>("NewGameItemWindowPanel");
        Rect(windowPanel).SetSizeDelta({800.0f, 900.0f});
        windowPanel->AddComponent<engine::Image>();
        windowPanel->SetActive(false);

        canvas = TutorialCanvasBuilder::Build(scene, Theme{});
        manager = canvas.Manager;
    }

    // Handlers, then the manager's wiring, as the composition root does it.
    void Wire(bool withHandlers = true) {
        if (withHandlers) {
            TutorialStepCollaborators collaborators;
            collaborators.Board = &board;
            collaborators.BuyButton = buyButton;
            collaborators.OnNewGameItemBought = &onNewGameItemBought;
            collaborators.NewGameItemWindowPanel = windowPanel;
            collaborators.GameItemLevelsCount = GameItemLevelsCount;
            collaborators.PlayerInfo = playerInfo;
            collaborators.OnLevelUpWindowClosed = &onLevelUpWindowClosed;
            TutorialStepHandlersBuilder::Build(canvas, collaborators);
        }
        manager->Construct(&onNeedToSave, &gameLoad, &analytics, canvas.TalkingPerson);
        canvas.Tips->Init(*manager, board, onShowTipsStart, onShowTipsStop, GameItemLevelsCount);
        canvas.Tips->BuyGameItemButton = buyButton;
    }

    // A save whose list holds orders 1..finishedOrder completed.
    GameSaveDtoV2 SaveFinishedUpTo(int finishedOrder) const {
        GameSaveDtoV2 save;
        for (int order = 1; order <= finishedOrder; ++order) {
            // at throws for an order the manager doesn't know, so a wrong number stops the test
            // here. With finishedOrder 0 the list gets no entries.
            save.TutorialV2StepsList.push_back({order, manager->TutorialStepsOrder.at(order), true});
        }
        return save;
    }
    void LoadFinishedUpTo(int finishedOrder) {
        loadedSave = SaveFinishedUpTo(finishedOrder);
        manager->LoadGameData(loadedSave);
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) scene.Tick(1.0f / 60.0f);
    }
    void Seconds(float seconds) {
        // Runs whole frames until the time is used up, so a remainder counts as a full frame: 0.01
        // s still ticks once.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) scene.Tick(1.0f / 60.0f);
    }

    // The step waiting for the player: the first order after the last finished one.
    TutorialSteps RunningStep() const {
        // Once the last order is finished the search finds nothing, and the answer is Unknown.
        const auto it = manager->TutorialStepsOrder.find(manager->LatestFinishedStep() + 1);
        return it == manager->TutorialStepsOrder.end() ? TutorialSteps::Unknown : it->second;
    }
    std::vector<TutorialSteps> FinishedSteps() const {
        std::vector<TutorialSteps> steps;
        for (const auto& e : manager->TutorialStepsFinishedList()) steps.push_back(e.TutorialStep);
        return steps;
    }

    bool CursorVisible() const { return TutorialCursor::IsVisible(*canvas.SwipeCursor); }
    // Dereferences without a check, so the cursor must have a screen point when this is called.
    engine::Vector2 CursorAt() const { return *TutorialCursor::ScreenPointOf(*canvas.SwipeCursor); }
    float CursorAlpha() const { return canvas.SwipeCursor->Alpha(); }
    bool PanelShown() const { return canvas.DarkPanel->IsShown(); }
    bool BubbleOpen() const { return canvas.TalkingPerson->IsOpen(); }
    // Cell centres on screen: x = 540 + 100 * x, y = 960 - 100 * y.
    engine::Vector2 CellOnScreen(int cell) const {
        // Cell 2 has its centre at (2, 5), which gives (740, 460).
        const auto& c = board.cells[cell].Bounds.Center;
        return {540.0f + 100.0f * c.x, 960.0f - 100.0f * c.y};
    }
    void Tap(engine::Vector2 at) { engine::testing::PointerDriver(*events).Tap(at); }
    void Drag(engine::Vector2 from, engine::Vector2 to) { engine::testing::PointerDriver(*events).Drag(from, to); }

    static engine::RectTransform& Rect(engine::GameObject* object) {
        // The cast isn't checked, so the object must have been created with a RectTransform.
        return static_cast<engine::RectTransform&>(object->GetTransform());
    }

    engine::LogCapture log;
    // The shared test world: the scene with its camera and event system.
    GameTestWorld shared;
    engine::Scene& scene = shared.scene;
    engine::EventSystem* events = &shared.Events();
    engine::GameObject* buyButtonObject = nullptr;
    engine::Button* buyButton = nullptr;
    int buyButtonPresses = 0;
    engine::Subscription buyTaps;
    engine::GameObject* windowPanel = nullptr;
    TutorialCanvas canvas;
    TutorialManager* manager = nullptr;
    FakeBoard board;
    FakeGameLoadState gameLoad;
    RecordingTutorialAnalytics analytics;
    engine::Event<GameSaveDtoV2&> onNeedToSave;
    engine::Event<> onNewGameItemBought;
    engine::Event<> onLevelUpWindowClosed;
    // The talking steps' requirements are met without one; set it before Wire.
    const PlayerInfoController* playerInfo = nullptr;
    engine::Event<> onShowTipsStart;
    engine::Event<> onShowTipsStop;
    GameSaveDtoV2 loadedSave;
};

}  // namespace game::testing
