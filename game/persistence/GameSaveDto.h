/*
 * Gathers the older layout's player, board, tutorial, options and customization records into one
 * save and converts it to and from JSON. Each nested record is handled by its own conversion, so
 * this code only fixes the top-level keys and adds the inherited version number.
 */
#pragma once
#include <vector>

#include "engine/core/DateTimeOffset.h"
#include "game/persistence/GameSaveVersionedDto.h"
#include "game/persistence/OptionsSaveEntryDto.h"
#include "game/persistence/ParkingPlatformSaveEntryDto.h"
#include "game/persistence/PlayerCustomizationOptions.h"
#include "game/persistence/PlayerInfoSaveEntryDto.h"
#include "game/persistence/SaveJson.h"
#include "game/persistence/TutorialStepSaveEntryDto.h"

namespace game {

// The save file of the older layout (versions 6 to 14). The game only reads it
// to migrate; it never writes this layout.
struct GameSaveDto : GameSaveVersionedDto {
    // The namespace is needed because the member shares its type's name and hides it within the
    // struct.
    game::PlayerInfoSaveEntryDto PlayerInfoSaveEntryDto;
    // The board of the Dragons world, the only world of that time.
    std::vector<ParkingPlatformSaveEntryDto> PlatformInfoDtos;
    std::vector<TutorialStepSaveEntryDto> TutorialV2StepsList;
    game::OptionsSaveEntryDto OptionsSaveEntryDto;
    game::PlayerCustomizationOptions PlayerCustomizationOptions;
    engine::DateTimeOffset SaveTime;

    // The defaulted comparison also covers the inherited version and SaveTime, so saves that
    // differ only in those are unequal.
    bool operator==(const GameSaveDto&) const = default;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const GameSaveDto& v) {
    j = BasicJsonType::object();
    // The inherited version is written by hand. Calling the base conversion after other keys were
    // set would lose them, since it replaces j with a new object.
    j["SaveDataVersion"] = v.SaveDataVersion;
    j["PlayerInfoSaveEntryDto"] = v.PlayerInfoSaveEntryDto;
    j["PlatformInfoDtos"] = v.PlatformInfoDtos;
    j["TutorialV2StepsList"] = v.TutorialV2StepsList;
    j["OptionsSaveEntryDto"] = v.OptionsSaveEntryDto;
    j["PlayerCustomizationOptions"] = v.PlayerCustomizationOptions;
    j["SaveTime"] = v.SaveTime;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, GameSaveDto& v) {
    // Resets the inherited version too, so a record refused on the next line leaves version 0 and
    // empty lists.
    v = {};
    if (!savejson::BeginRecord(j, "GameSaveDto")) return;
    savejson::Read(j, "SaveDataVersion", v.SaveDataVersion);
    savejson::Read(j, "PlayerInfoSaveEntryDto", v.PlayerInfoSaveEntryDto);
    savejson::Read(j, "PlatformInfoDtos", v.PlatformInfoDtos);
    savejson::Read(j, "TutorialV2StepsList", v.TutorialV2StepsList);
    savejson::Read(j, "OptionsSaveEntryDto", v.OptionsSaveEntryDto);
    savejson::Read(j, "PlayerCustomizationOptions", v.PlayerCustomizationOptions);
    savejson::Read(j, "SaveTime", v.SaveTime);
}

}  // namespace game
