#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNumber.h"
#include "engine/core/JsonOptional.h"

// Reading helpers shared by the save records. A stored file may come from any
// older build, so a key that is missing (or null where the field cannot hold
// null) keeps the value the record has when it is created empty; a value of
// the wrong kind throws, which the save manager treats as a damaged file.
namespace game::savejson {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Whole numbers are read strictly. The library's own conversion wraps values
// outside int (5000000000 hard currency would read as 705032704) and casts
// floats without a range check, which is undefined for 1e30; both are damage
// here, like a value of the wrong kind. A float without a fraction (3.0) is
// still the number it spells.
template <class BasicJsonType>
int ReadInt(const BasicJsonType& j) {
    if (!j.is_number()) {
        throw nlohmann::json::type_error::create(302, std::string("type must be number, but is ") + j.type_name(),
                                                 &j);
    }
    if (const auto value = engine::JsonNumber::ToInt(j)) return *value;
    throw nlohmann::json::out_of_range::create(406, "number " + j.dump() + " is not a whole number of int range", &j);
}

template <class BasicJsonType, class T>
void ReadValue(const BasicJsonType& j, T& field) {
    if constexpr (std::is_same_v<T, int>) {
        field = ReadInt(j);
    } else if constexpr (std::is_same_v<T, std::set<int>>) {
        if (!j.is_array()) {
            throw nlohmann::json::type_error::create(302, std::string("type must be array, but is ") + j.type_name(),
                                                     &j);
        }
        std::set<int> values;
        for (const auto& element : j) values.insert(ReadInt(element));
        field = std::move(values);
    } else if constexpr (std::is_enum_v<T>) {
        // A number is kept even when no value has that name (a newer build may
        // have written it), but it must be a number the enumeration can hold:
        // 4294967296 must not come back as 0, the first world.
        if (j.is_number()) field = static_cast<T>(static_cast<std::underlying_type_t<T>>(ReadInt(j)));
        else j.get_to(field);
    } else {
        j.get_to(field);
    }
}

template <class BasicJsonType, class T>
void Read(const BasicJsonType& j, std::string_view key, T& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_null()) {
        if constexpr (IsOptional<T>::value) field.reset();
        return;
    }
    ReadValue(*it, field);
}

// A nested record must be an object; null reads as the empty record (a list
// element written as null by an old build).
template <class BasicJsonType>
bool BeginRecord(const BasicJsonType& j, std::string_view recordName) {
    if (j.is_null()) return false;
    if (!j.is_object()) {
        throw nlohmann::json::type_error::create(
            302, "expected an object for " + std::string(recordName) + ", got " + j.type_name(), &j);
    }
    return true;
}

}  // namespace game::savejson
