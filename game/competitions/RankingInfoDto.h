#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTimeOffset.h"
#include "game/competitions/RankingTableEntryDto.h"
#include "game/core/BigInt.h"

namespace game {

// The root of "RankingInfo.bin": the week's start, the base creature level of the opponents,
// the player's global money earned when the week was generated, and the opponents in
// generation order (the strongest of the first group first).
struct RankingInfoDto {
    engine::DateTimeOffset TourneyStartDate;
    int TourneyStartGameItemLevel = 1;
    BigInt MoneyEarnedAtTheStartOfTourney;
    std::vector<RankingTableEntryDto> RankingTableDtos;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const RankingInfoDto& v) {
    j = BasicJsonType::object();
    j["TourneyStartDate"] = v.TourneyStartDate;
    j["TourneyStartGameItemLevel"] = v.TourneyStartGameItemLevel;
    j["MoneyEarnedAtTheStartOfTourney"] = v.MoneyEarnedAtTheStartOfTourney;
    auto& table = j["RankingTableDtos"];
    table = BasicJsonType::array();
    table.template get_ref<typename BasicJsonType::array_t&>().reserve(v.RankingTableDtos.size());
    for (const auto& entry : v.RankingTableDtos) table.push_back(entry);
}

// Strict like its entries: a file without its start or its table cannot be a week to settle.
template <class BasicJsonType>
void from_json(const BasicJsonType& j, RankingInfoDto& v) {
    j.at("TourneyStartDate").get_to(v.TourneyStartDate);
    j.at("TourneyStartGameItemLevel").get_to(v.TourneyStartGameItemLevel);
    j.at("MoneyEarnedAtTheStartOfTourney").get_to(v.MoneyEarnedAtTheStartOfTourney);
    j.at("RankingTableDtos").get_to(v.RankingTableDtos);
}

}  // namespace game
