#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNumber.h"

namespace game {

namespace detail {

// nlohmann converts any JSON number (and true/false) into any arithmetic field
// with a plain cast: 5000000000 wraps around in an int, 2.5 silently becomes 2,
// and 1e20 (or 1e39 for a float) is undefined behaviour. A configuration value
// that does not fit its field is a broken file, so it is reported as one; the
// check is the one every stored file's reader uses.
template <class T, class BasicJsonType>
void CheckNumberFits(const BasicJsonType& value, std::string_view key) {
    const auto fail = [&](const char* why) {
        throw nlohmann::json::type_error::create(
            302, "the value of \"" + std::string(key) + "\" " + why + ": " + value.dump(), &value);
    };
    if (!value.is_number()) fail("must be a number");
    if constexpr (std::is_integral_v<T>) {
        if (!engine::JsonNumber::Fits<T>(value))
            fail(value.is_number_float() ? "is not a whole number that fits the field" : "does not fit a whole number field");
    } else {
        if (!engine::JsonNumber::Fits<T>(value)) fail("does not fit a number field");
    }
}

}  // namespace detail

// Reads `key` into `field` when the object has it and it is not null; a missing
// key keeps the field's default. A value of the wrong type throws nlohmann's
// type_error, which the loaders report as a broken file; so does a record that
// is not a JSON object at all (a bare number or list where a record belongs),
// and a number that does not fit a numeric field.
template <class BasicJsonType, class T>
void ReadJsonField(const BasicJsonType& j, std::string_view key, T& field) {
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "a record must be a JSON object, not " + std::string(j.type_name()), &j);
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) detail::CheckNumberFits<T>(*it, key);
    it->get_to(field);
}

}  // namespace game
