#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

// Reads `key` into `field` when the object has it and it is not null; a missing
// key keeps the field's default. A value of the wrong type throws nlohmann's
// type_error, which the loaders report as a broken file; so does a record that
// is not a JSON object at all (a bare number or list where a record belongs).
template <class BasicJsonType, class T>
void ReadJsonField(const BasicJsonType& j, std::string_view key, T& field) {
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "a record must be a JSON object, not " + std::string(j.type_name()), &j);
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    it->get_to(field);
}

}  // namespace game
