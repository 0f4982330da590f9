#pragma once
#include <array>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

// Enumerations in stored files are written by name; reading accepts the name or
// the number. An unknown name or a non-integer value throws nlohmann's
// other_error, so a caller that reads a damaged file sees a parse failure
// instead of a silently wrong value. A number outside the named values is kept
// as is (stored files may hold values of a newer build).
//
//   JSON_ENUM_BY_NAME(GameEnvironment, {
//       {GameEnvironment::Dragons, "Dragons"}, {GameEnvironment::Monsters, "Monsters"}})
#define JSON_ENUM_BY_NAME(ENUM_TYPE, ...)                                                              \
    inline const auto& JsonEnumNames_##ENUM_TYPE() {                                                   \
        static const std::pair<ENUM_TYPE, std::string_view> names[] = __VA_ARGS__;                     \
        return names;                                                                                  \
    }                                                                                                  \
    inline std::string_view EnumName(ENUM_TYPE value) {                                                \
        for (const auto& [v, n] : JsonEnumNames_##ENUM_TYPE())                                         \
            if (v == value) return n;                                                                  \
        return {};                                                                                     \
    }                                                                                                  \
    template <class BasicJsonType>                                                                     \
    void to_json(BasicJsonType& j, const ENUM_TYPE& value) {                                           \
        auto name = EnumName(value);                                                                   \
        if (name.empty()) j = static_cast<long long>(value);                                           \
        else j = std::string(name);                                                                    \
    }                                                                                                  \
    template <class BasicJsonType>                                                                     \
    void from_json(const BasicJsonType& j, ENUM_TYPE& value) {                                         \
        if (j.is_number_integer()) {                                                                   \
            value = static_cast<ENUM_TYPE>(j.template get<long long>());                               \
            return;                                                                                    \
        }                                                                                              \
        if (j.is_string()) {                                                                           \
            const auto& text = j.template get_ref<const typename BasicJsonType::string_t&>();          \
            for (const auto& [v, n] : JsonEnumNames_##ENUM_TYPE())                                     \
                if (n == text) {                                                                       \
                    value = v;                                                                         \
                    return;                                                                            \
                }                                                                                      \
            throw nlohmann::json::other_error::create(                                                 \
                501, "unknown " #ENUM_TYPE " name: " + std::string(text), &j);                         \
        }                                                                                              \
        throw nlohmann::json::other_error::create(502, "expected a name or number for " #ENUM_TYPE, &j); \
    }
