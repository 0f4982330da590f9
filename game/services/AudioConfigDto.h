#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/SoundId.h"

namespace game {

// One row of "AudioConfig.json": which clip of the bundle plays a sound id.
struct AudioClipInfoDto {
    game::SoundId SoundId = SoundId::Unknown;
    std::string ClipName;
};

// "AudioConfig.json" of a world's bundle: { "AudioClipInfoList": [ { "SoundId": "MainTheme", "ClipName": "main_theme" } ] }.
// Sound ids are written by name; numbers are read too.
struct AudioConfigDto {
    std::vector<AudioClipInfoDto> AudioClipInfoList;
};

template <class BasicJsonType>
void from_json(const BasicJsonType& j, AudioClipInfoDto& v) {
    v.SoundId = j.at("SoundId").template get<game::SoundId>();
    v.ClipName = j.at("ClipName").template get<std::string>();
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, AudioConfigDto& v) {
    v.AudioClipInfoList = j.at("AudioClipInfoList").template get<std::vector<AudioClipInfoDto>>();
}

}  // namespace game
