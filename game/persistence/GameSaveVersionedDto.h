#pragma once
#include "game/persistence/SaveJson.h"

namespace game {

// What every layout of the save file shares: its version. Reading only this
// tells the save manager which layout the rest of the file has.
struct GameSaveVersionedDto {
    int SaveDataVersion = 0;

    bool operator==(const GameSaveVersionedDto&) const = default;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const GameSaveVersionedDto& v) {
    j = BasicJsonType::object();
    j["SaveDataVersion"] = v.SaveDataVersion;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, GameSaveVersionedDto& v) {
    v = {};
    if (!savejson::BeginRecord(j, "GameSaveVersionedDto")) return;
    savejson::Read(j, "SaveDataVersion", v.SaveDataVersion);
}

}  // namespace game
