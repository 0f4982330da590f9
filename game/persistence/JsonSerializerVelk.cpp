/*
 * Does the non-template half of the JSON serializer: the header's templates convert between
 * objects and an ordered_json document, and the functions here turn that document into text and
 * back, load shipped configs and log failures. A config goes from LoadShippedConfigText through
 * Parse to the typed conversion, and a failure at one stage reaches the caller as none.
 */
#include "game/persistence/JsonSerializerVelk.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace game {

// An indent of -1 gives one line and 2 gives two spaces per level; the false argument keeps
// non-ASCII characters as UTF-8 instead of escaping them.
std::string JsonSerializerVelk::Dump(const nlohmann::ordered_json& document, int indent) {
    // Invalid UTF-8 in a text field is replaced rather than failing the whole save.
    return document.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::ordered_json> JsonSerializerVelk::Parse(std::string_view text) {
    // all_of is true for an empty range, so empty text counts as blank too.
    const bool blank = std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    });
    if (blank) return std::nullopt;
    // Must come before parse: a stack overflow is not an exception, so the catch below could not
    // turn it into none.
    if (IsNestedDeeperThan(text, MaxNesting)) {
        LogReadFailure(fmt::format("nested deeper than {} levels", MaxNesting));
        return std::nullopt;
    }
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const std::exception& e) {
        LogReadFailure(e.what());
        return std::nullopt;
    }
}

std::optional<std::string> JsonSerializerVelk::LoadShippedConfigText(const engine::Paths& paths,
                                                                   std::string_view fileName) {
    std::string name = std::string(ConfigsFolderPath) + std::string(fileName);
    // A fileName of Sub\a.json becomes Configs/Sub/a.json.
    std::replace(name.begin(), name.end(), '\\', '/');
    auto text = paths.ShippedText(name);
    if (!text) engine::Log::Error(fmt::format("Shipped config \"{}\" not found.", name));
    return text;
}

void JsonSerializerVelk::LogReadFailure(std::string_view reason) {
    engine::Log::Error(fmt::format("Could not read JSON: {}", reason));
}

void JsonSerializerVelk::LogWriteFailure(std::string_view reason) {
    engine::Log::Error(fmt::format("Could not write JSON: {}", reason));
}

void JsonSerializerVelk::LogConfigSavingRemoved() {
    engine::Log::Error(
        "Saving configs from file has been removed. If you need this functionality check the code if it still works "
        "and update it.");
}

}  // namespace game
