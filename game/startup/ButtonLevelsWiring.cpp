/*
 * Gives the main-screen buttons listed in ButtonLevels a rule that ties their visibility to the
 * player's best creature level. Each rule is a component on the button's parent and receives the
 * button as its target.
 */
#include "game/startup/ButtonLevelsWiring.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/startup/GameManager.h"
#include "game/startup/MainSceneContext.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/MainScreenButtons.h"
#include "game/ui/ShowOrHideBasedOnMaxGameItemLevel.h"

namespace game {

void WireButtonLevels(MainSceneContext& context) {
    MainScreenButtons* buttons = context.Screen.Buttons;
    if (!buttons || !context.PlayerInfo) return;
    GameManager* gameLoop = context.GameLoop;
    for (const ButtonLevel& level : ButtonLevels) {
        engine::GameObject* button = buttons->Object(level.Button);
        // A button without an attached window gets no rule, which is why the features must attach
        // theirs before this runs.
        if (!button || !buttons->IsAttached(level.Button)) continue;
        engine::Transform* parent = button->GetTransform().Parent();
        if (!parent) continue;
        // The switch sits beside the button, on the column that stays active.
        auto* rule = parent->GetGameObject()->AddComponent<ShowOrHideBasedOnMaxGameItemLevel>();
        rule->VisibleAfterReachingLevel = level.VisibleAfterReachingLevel;
        // Without a game loop the test answers true, so the rule does not wait for a load that
        // nobody would report.
        rule->Construct(
            *context.PlayerInfo, context.Tutorial, [gameLoop] { return !gameLoop || gameLoop->IsGameLoaded(); },
            *button);
    }
}

}  // namespace game
