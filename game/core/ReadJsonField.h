#pragma once
#include <string_view>

namespace game {

// Reads `key` into `field` when the object has it and it is not null; a missing
// key keeps the field's default. A value of the wrong type throws nlohmann's
// type_error, which the loaders report as a broken file.
template <class BasicJsonType, class T>
void ReadJsonField(const BasicJsonType& j, std::string_view key, T& field) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    it->get_to(field);
}

}  // namespace game
