/*
 * Converts one tutorial step entry to and from JSON under three keys that the writer and the
 * reader must spell alike.
 */
#pragma once
#include "game/core/TutorialSteps.h"
#include "game/persistence/SaveJson.h"

namespace game {

// One finished tutorial step.
struct TutorialStepSaveEntryDto {
    int StepOrder = 0;
    TutorialSteps TutorialStep = TutorialSteps::Unknown;
    bool Completed = false;

    bool operator==(const TutorialStepSaveEntryDto&) const = default;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const TutorialStepSaveEntryDto& v) {
    j = BasicJsonType::object();
    j["StepOrder"] = v.StepOrder;
    j["TutorialStep"] = v.TutorialStep;
    j["Completed"] = v.Completed;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, TutorialStepSaveEntryDto& v) {
    // Resetting before the check means a rejected record yields order 0, step Unknown and not
    // completed, whatever `v` held before.
    v = {};
    if (!savejson::BeginRecord(j, "TutorialStepSaveEntryDto")) return;
    savejson::Read(j, "StepOrder", v.StepOrder);
    savejson::ReadIdentity(j, "TutorialStep", v.TutorialStep);
    savejson::Read(j, "Completed", v.Completed);
}

}  // namespace game
