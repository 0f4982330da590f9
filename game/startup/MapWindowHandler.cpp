/*
 * Decides which islands can be entered, shows that on the map and turns a tap into a save followed
 * by a world change. Opening the window recomputes the states through Init, which asks BestLevelIn
 * about the preceding world. A tap goes through Load to LoadEnvironmentOrCloseWindow, which closes
 * the map for the current world and otherwise hands over to the loader.
 */
#include "game/startup/MapWindowHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/GlobalConstants.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/SaveManager.h"
#include "game/startup/MainGameLoader.h"
#include "game/startup/MapButtonHandler.h"

namespace game {

void MapWindowHandler::Construct(MainGameLoader* mainGameLoader, SaveManager* saveManager,
                                 PlayerInfoController* playerInfoController) {
    _mainGameLoader = mainGameLoader;
    _saveManager = saveManager;
    _playerInfoController = playerInfoController;
    using Load = void (MapWindowHandler::*)();
    const Load loads[3] = {&MapWindowHandler::LoadDragons, &MapWindowHandler::LoadMonsters,
                           &MapWindowHandler::LoadBabyDragons};
    // The islands and their buttons must be assigned before this runs, as a null one is skipped
    // and stays unconnected. The loop ends at three, so the fourth island gets no tap handler.
    for (std::size_t i = 0; i < 3; ++i) {
        MapButtonHandler* island = MapButtonHandlers[i];
        if (!island || !island->MainButton) continue;
        const Load load = loads[i];
        Keep(island->MainButton->OnClick.Subscribe([this, load] { (this->*load)(); }));
    }
    if (CloseButton) Keep(CloseButton->OnClick.Subscribe([this] { CloseWindow(); }));
    if (OpenButton) Keep(OpenButton->OnClick.Subscribe([this] { OpenWindow(); }));
}

void MapWindowHandler::OnWindowOpening() {
    Init();
    // Only the first opening sets the flag and hides the badge; later ones leave the player state
    // untouched.
    if (_playerInfoController && !_playerInfoController->OpenedMapWindow) {
        _playerInfoController->OpenedMapWindow = true;
        if (_attentionGO) _attentionGO->SetActive(false);
    }
}

void MapWindowHandler::CloseWindow() {
    // The map keeps its own message for a close that finds it shut.
    if (!IsOpened()) {
        engine::Log::Error("Trying to close MapWindowHandler, but it is not opened.");
        return;
    }
    GameWindow::CloseWindow();
}

// Takes the higher of the saved and the live level: with 12 in the save and 14 in play the result
// is 14. Without a save only the live level counts, and a world found in neither gives -1.
int MapWindowHandler::BestLevelIn(GameEnvironment world) const {
    int best = -1;  // no entry: the world was never played
    if (GameSaveDtoV2* save = _saveManager ? _saveManager->GetLatestSaveFile() : nullptr) {
        for (const auto& entry : save->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) {
            if (entry.GameEnvironment == world) {
                best = entry.MaxGameItemLevelReached;
                break;
            }
        }
    }
    // The world being played may be ahead of its last save: a level reached a
    // moment ago opens the next world at once, not after the next autosave.
    if (_playerInfoController && _playerInfoController->GetCurrentGameEnvironment() == world) {
        best = std::max(best, _playerInfoController->MaxGameItemLevelReached());
    }
    return best;
}

void MapWindowHandler::Init() {
    const GameEnvironment current = GetCurrentEnvironment();
    constexpr int unlock = GlobalConstants::WorldUnlockGameItemLevel;
    // Each slot is judged by the world before it: slot 1 by the level in Dragons, slot 2 by the
    // level in Monsters.
    const bool available[4] = {true, BestLevelIn(GameEnvironment::Dragons) >= unlock,
                               BestLevelIn(GameEnvironment::Monsters) >= unlock, false};
    const GameEnvironment worlds[3] = {GameEnvironment::Dragons, GameEnvironment::Monsters,
                                       GameEnvironment::BabyDragons};
    for (int i = 0; i < 4; ++i) {
        MapButtonHandler* button = MapButtonHandlers[static_cast<std::size_t>(i)];
        if (!button) continue;
        // The worlds array has three entries, so the fourth slot must be dealt with before the
        // array is indexed.
        if (i == 3) {
            button->SetState(false, false, false);
            continue;
        }
        button->SetState(available[i], current == worlds[i], true);
    }
}

void MapWindowHandler::Load(GameEnvironment gameEnvironment) {
    // Saving comes before the comparison of worlds, so tapping the current world saves too.
    if (_saveManager) _saveManager->SaveNow();
    LoadEnvironmentOrCloseWindow(gameEnvironment);
}

void MapWindowHandler::LoadEnvironmentOrCloseWindow(GameEnvironment gameEnvironment) {
    if (GetCurrentEnvironment() == gameEnvironment) {
        CloseWindow();
        return;
    }
    if (_mainGameLoader) _mainGameLoader->LoadEnvironment(gameEnvironment);
}

// The loader's answer comes first, then the player state's; with neither, Dragons is assumed.
GameEnvironment MapWindowHandler::GetCurrentEnvironment() const {
    if (_mainGameLoader) return _mainGameLoader->GetCurrentEnvironment();
    return _playerInfoController ? _playerInfoController->GetCurrentGameEnvironment() : GameEnvironment::Dragons;
}

}  // namespace game
