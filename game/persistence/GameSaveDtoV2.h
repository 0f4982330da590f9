/*
 * Gathers the current layout's player, tutorial, options and reward records into one save and
 * converts it to and from JSON. Writing and reading each list the fields by hand, so a new field
 * has to be added to both functions or it will not survive a save and load.
 */
#pragma once
#include <vector>

#include "engine/core/DateTimeOffset.h"
#include "game/persistence/DailyRewardsSaveEntryDto.h"
#include "game/persistence/GameSaveVersionedDto.h"
#include "game/persistence/GlobalPlayerInfoSaveEntryDto.h"
#include "game/persistence/OptionsSaveEntryDto.h"
#include "game/persistence/SaveJson.h"
#include "game/persistence/SpeedBoostRewardsSaveEntryDto.h"
#include "game/persistence/TutorialStepSaveEntryDto.h"

namespace game {

// The save file of the current layout (versions 15 and up). The save manager
// owns the one live copy and lends it to every contributor while saving.
struct GameSaveDtoV2 : GameSaveVersionedDto {
    // Written with its namespace because the member hides the type of the same name, as with the
    // other records below.
    game::GlobalPlayerInfoSaveEntryDto GlobalPlayerInfoSaveEntryDto;
    std::vector<TutorialStepSaveEntryDto> TutorialV2StepsList;
    game::OptionsSaveEntryDto OptionsSaveEntryDto;
    // Default construction sets no real due time here. Whoever creates the save has to stamp it.
    game::DailyRewardsSaveEntryDto DailyRewardsSaveEntryDto;
    game::SpeedBoostRewardsSaveEntryDto SpeedBoostRewardsSaveEntryDto;
    // UTC time of the last write.
    engine::DateTimeOffset SaveTime;

    // SaveTime takes part in the comparison, so two saves with equal progress but different write
    // times are not equal.
    bool operator==(const GameSaveDtoV2&) const = default;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const GameSaveDtoV2& v) {
    // Starts from an empty object, which drops anything j held before, so keys from an earlier use
    // cannot linger.
    j = BasicJsonType::object();
    j["SaveDataVersion"] = v.SaveDataVersion;
    j["GlobalPlayerInfoSaveEntryDto"] = v.GlobalPlayerInfoSaveEntryDto;
    j["TutorialV2StepsList"] = v.TutorialV2StepsList;
    j["OptionsSaveEntryDto"] = v.OptionsSaveEntryDto;
    j["DailyRewardsSaveEntryDto"] = v.DailyRewardsSaveEntryDto;
    j["SpeedBoostRewardsSaveEntryDto"] = v.SpeedBoostRewardsSaveEntryDto;
    j["SaveTime"] = v.SaveTime;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, GameSaveDtoV2& v) {
    // Every field, the inherited version included, returns to its default before reading. If the
    // record is then refused, the caller sees version 0, which lies outside this layout's range of
    // 15 and up.
    v = {};
    if (!savejson::BeginRecord(j, "GameSaveDtoV2")) return;
    savejson::Read(j, "SaveDataVersion", v.SaveDataVersion);
    savejson::Read(j, "GlobalPlayerInfoSaveEntryDto", v.GlobalPlayerInfoSaveEntryDto);
    savejson::Read(j, "TutorialV2StepsList", v.TutorialV2StepsList);
    savejson::Read(j, "OptionsSaveEntryDto", v.OptionsSaveEntryDto);
    savejson::Read(j, "DailyRewardsSaveEntryDto", v.DailyRewardsSaveEntryDto);
    savejson::Read(j, "SpeedBoostRewardsSaveEntryDto", v.SpeedBoostRewardsSaveEntryDto);
    savejson::Read(j, "SaveTime", v.SaveTime);
}

}  // namespace game
