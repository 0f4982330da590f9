#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Every JSON file the game reads may be damaged, so every reader parses through
// here. The JSON library builds and copies nested values recursively (the
// ordered map copies its elements whenever it grows), so a file nested tens of
// thousands of levels deep overflows the stack before any error can be
// reported. Such text is refused before parsing; nothing the game or its
// content tool writes comes near the limit.
class JsonText {
public:
    static constexpr int MaxNesting = 64;

    // Whether the text nests arrays or objects deeper than `limit` (strings skipped).
    static bool IsNestedDeeperThan(std::string_view text, int limit);

    // The document, or none with `error` (when given) set to the reason:
    // "nested deeper than 64 levels" or the parser's message. Never throws.
    template <class Json = nlohmann::json>
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr) {
        if (IsNestedDeeperThan(text, MaxNesting)) {
            if (error) *error = NestingError();
            return std::nullopt;
        }
        try {
            return Json::parse(text);
        } catch (const std::exception& e) {
            if (error) *error = e.what();
            return std::nullopt;
        }
    }

private:
    static std::string NestingError();
};

}  // namespace engine
