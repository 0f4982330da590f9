#pragma once
#include <optional>

#include <nlohmann/json.hpp>

// Nullable values in stored files: null or the value.
namespace nlohmann {
template <class T>
struct adl_serializer<std::optional<T>> {
    template <class BasicJsonType>
    static void to_json(BasicJsonType& j, const std::optional<T>& value) {
        if (value) j = *value;
        else j = nullptr;
    }
    template <class BasicJsonType>
    static void from_json(const BasicJsonType& j, std::optional<T>& value) {
        if (j.is_null()) value.reset();
        else value = j.template get<T>();
    }
};
}  // namespace nlohmann
