/*
 * Carries one creature row between JSON and memory. The two templates use the same key texts, so a
 * key has to change in both or saved rows no longer read back.
 */
#pragma once
#include <string>

#include "game/core/BigInt.h"
#include "game/core/ReadJsonField.h"

namespace game {

// One creature level of "GameItems.json"; row i describes level i + 1.
struct GameItemDto {
    std::string Name;
    int Level = 0;
    float Speed = 1.0f;  // laps per second at speed multiplier 1
    BigInt Earnings;     // per completed lap, before multipliers
    std::string TopDownViewSpriteName;
    std::string AnimationName;
    BigInt Price;  // starting price in money
    // A fresh row whose JSON lacks this key, or holds null there, keeps 500.
    int PriceHardCurrency = 500;
    int ExperienceForMerging = 0;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const GameItemDto& v) {
    // Starts from an empty object, so whatever j held before is dropped.
    j = BasicJsonType::object();
    j["Name"] = v.Name;
    j["Level"] = v.Level;
    j["Speed"] = v.Speed;
    j["Earnings"] = v.Earnings;
    j["TopDownViewSpriteName"] = v.TopDownViewSpriteName;
    j["AnimationName"] = v.AnimationName;
    j["Price"] = v.Price;
    j["PriceHardCurrency"] = v.PriceHardCurrency;
    j["ExperienceForMerging"] = v.ExperienceForMerging;
}

// Fields are filled one after another: a bad value throws midway and leaves the earlier ones
// already overwritten.
template <class BasicJsonType>
void from_json(const BasicJsonType& j, GameItemDto& v) {
    ReadJsonField(j, "Name", v.Name);
    ReadJsonField(j, "Level", v.Level);
    ReadJsonField(j, "Speed", v.Speed);
    ReadJsonField(j, "Earnings", v.Earnings);
    ReadJsonField(j, "TopDownViewSpriteName", v.TopDownViewSpriteName);
    ReadJsonField(j, "AnimationName", v.AnimationName);
    ReadJsonField(j, "Price", v.Price);
    ReadJsonField(j, "PriceHardCurrency", v.PriceHardCurrency);
    ReadJsonField(j, "ExperienceForMerging", v.ExperienceForMerging);
}

}  // namespace game
