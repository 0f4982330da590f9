#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // The parser refuses a whole document for one number beyond a double
    // (1e400), so one damaged value would cost every other. Each such number
    // outside a string becomes {"NumberBeyondDouble":"1e400"} instead, a
    // value of the wrong kind for any number, text or flag, which its reader
    // empties like any other; the numbers replaced are returned, in order.
    static std::vector<std::string> QuoteNumbersBeyondDouble(std::string& text);

    // A value for a log line: at most `limit` characters, the rest counted ("12345… (10485760 characters)").
    static std::string Excerpt(std::string_view value, std::size_t limit = 64);

private:
    static std::string NestingError();
};

}  // namespace engine
