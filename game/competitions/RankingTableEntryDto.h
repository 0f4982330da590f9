#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/BigInt.h"

namespace game {

// One opponent of "RankingInfo.bin": its name and its two rates, in the big-number text form.
// Its score is never stored; it follows from the rates and the tournament's start.
struct RankingTableEntryDto {
    std::string Name;
    BigInt EarningsPerSecond;
    BigInt EarningsGrowthPerDay;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const RankingTableEntryDto& v) {
    j = BasicJsonType::object();
    j["Name"] = v.Name;
    j["EarningsPerSecond"] = v.EarningsPerSecond;
    j["EarningsGrowthPerDay"] = v.EarningsGrowthPerDay;
}

// Strict: an entry the game could not score is a damaged file, not an opponent with
// made-up rates, so a missing or mistyped value throws and the reader rejects the file.
template <class BasicJsonType>
void from_json(const BasicJsonType& j, RankingTableEntryDto& v) {
    j.at("Name").get_to(v.Name);
    j.at("EarningsPerSecond").get_to(v.EarningsPerSecond);
    j.at("EarningsGrowthPerDay").get_to(v.EarningsGrowthPerDay);
}

}  // namespace game
