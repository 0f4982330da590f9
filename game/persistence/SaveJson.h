#pragma once
#include <optional>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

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

template <class BasicJsonType, class T>
void Read(const BasicJsonType& j, std::string_view key, T& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_null()) {
        if constexpr (IsOptional<T>::value) field.reset();
        return;
    }
    it->get_to(field);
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
