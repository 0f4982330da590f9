#pragma once

namespace game {

struct MainSceneContext;

// The quests and their window: the board's report of collected creatures and
// the per-frame daily return go to the quests; the achievements window joins the
// popups, its main-screen button (whose badge follows the quests) and the side menu.
void WireQuests(MainSceneContext& context);

}  // namespace game
