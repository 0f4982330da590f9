/*
 * Runs the tutorial step that waits for a purchase: StartStep listens for the event, darkens the
 * screen around the buy button and pulses the cursor on it. Construct must come first, as
 * StartStep uses the button and the event without checking them.
 */
#include "game/tutorial/TutorialBuyGameItemStepHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/tutorial/TutorialCursor.h"
#include "game/tutorial/TutorialDarkPanelHandler.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

void TutorialBuyGameItemStepHandler::Construct(TutorialManager& tutorialManager, engine::Button& buyButton,
                                               engine::Event<>& onNewGameItemBought) {
    ConstructStepHandler(tutorialManager);
    _buyButton = &buyButton;
    _onNewGameItemBought = &onNewGameItemBought;
}

void TutorialBuyGameItemStepHandler::StartStep() {
    Activate();
    KeepUntilCompleted(_onNewGameItemBought->Subscribe([this] { CompleteStep(); }));
    engine::Image* image = _buyButton->GetComponent<engine::Image>();
    if (_darkPanel) {
        // The image's object is framed when there is one, otherwise the button's own.
        _darkPanel->SetUpFromTarget(image ? image->GetGameObject() : _buyButton->GetGameObject());
        _darkPanel->Show();
    }
    if (image) {
        // No screen point means no cursor, but the step can still complete.
        if (const auto at = TutorialCursor::ScreenPointOfImage(*image)) PulseCursorAt(*at);
    }
}

}  // namespace game
