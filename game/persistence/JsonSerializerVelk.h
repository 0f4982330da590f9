#pragma once
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/Paths.h"
#include "engine/core/JsonText.h"

namespace game {

// JSON text with the game's fixed settings: records keep their declared key
// order (ordered_json), enumerations are written by name, text is UTF-8 without
// a byte-order mark. Reading ignores unknown keys, accepts enumeration names or
// numbers, and never throws: bad text is logged and gives none.
class JsonSerializerVelk {
public:
    static constexpr std::string_view ConfigsFolderPath = "Configs/";

    // Indented by two spaces.
    template <class T>
    static std::string SerializeWithFormatting(const T& object) {
        return TrySerialize(object, 2).value_or(std::string());
    }
    // One line: no indentation, no line breaks.
    template <class T>
    static std::string SerializeNoFormatting(const T& object) {
        return TrySerialize(object, -1).value_or(std::string());
    }
    // The text, or none (logged) when the object cannot be converted.
    template <class T>
    static std::optional<std::string> TrySerialize(const T& object, int indent) {
        try {
            return Dump(nlohmann::ordered_json(object), indent);
        } catch (const std::exception& e) {
            LogWriteFailure(e.what());
            return std::nullopt;
        }
    }

    // Empty (or blank) text gives none silently; invalid JSON or a value that
    // does not fit T gives none with the reason logged.
    template <class T>
    static std::optional<T> Deserialize(std::string_view jsonString) {
        auto document = Parse(jsonString);
        if (!document) return std::nullopt;
        try {
            return document->template get<T>();
        } catch (const std::exception& e) {
            LogReadFailure(e.what());
            return std::nullopt;
        }
    }

    // The shipped text "Configs/<fileName>" (backslashes read as "/"), deserialized;
    // none (logged) when it is missing or unreadable.
    template <class T>
    static std::optional<T> GetDtoFromConfigFor(const engine::Paths& paths, std::string_view fileName) {
        auto text = LoadShippedConfigText(paths, fileName);
        if (!text) return std::nullopt;
        return Deserialize<T>(*text);
    }

    // Configuration is read-only at run time: writes nothing, logs the error.
    template <class T>
    static std::optional<T> SetConfigFromDtoFor(const T& /*dto*/, std::string_view /*fileName*/) {
        LogConfigSavingRemoved();
        return std::nullopt;
    }

    // Far deeper than any file the game writes. The JSON library parses and
    // copies nested values recursively, so a damaged file nested some thousands
    // deep would overflow the stack; such text is refused before parsing, by
    // the same rule as every other JSON reader of the game.
    static constexpr int MaxNesting = engine::JsonText::MaxNesting;
    // Whether the text nests arrays or objects deeper than `limit` (strings skipped).
    static bool IsNestedDeeperThan(std::string_view text, int limit) {
        return engine::JsonText::IsNestedDeeperThan(text, limit);
    }

private:
    static std::string Dump(const nlohmann::ordered_json& document, int indent);
    // None for blank text (silently) and for invalid JSON (logged).
    static std::optional<nlohmann::ordered_json> Parse(std::string_view text);
    static std::optional<std::string> LoadShippedConfigText(const engine::Paths& paths, std::string_view fileName);
    static void LogReadFailure(std::string_view reason);
    static void LogWriteFailure(std::string_view reason);
    static void LogConfigSavingRemoved();
};

}  // namespace game
