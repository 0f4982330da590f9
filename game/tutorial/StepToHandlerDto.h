#pragma once
#include "engine/core/Ref.h"
#include "game/core/TutorialSteps.h"

namespace game {

class TutorialStepHandler;

// Which handler serves which step; collected once from the handlers' parent.
struct StepToHandlerDto {
    TutorialSteps TutorialStep = TutorialSteps::Unknown;
    engine::Ref<::game::TutorialStepHandler> TutorialStepHandler;
};

}  // namespace game
