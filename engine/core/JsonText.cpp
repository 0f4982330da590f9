/*
 * Text-level helpers around JSON parsing that work on raw characters, before or without a parser.
 * Both scanners walk the text once and keep the same two flags, so that brackets and digits inside
 * string literals, including those after an escaped quote, are passed over. Neither checks the
 * grammar; malformed text is left for the parser to refuse.
 */
#include "engine/core/JsonText.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {

bool JsonText::IsNestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        // Depth is compared right after an opening bracket is counted: with a limit of 2, "[["
        // passes and the third "[" returns true at once.
        if (c == '"') inString = true;
        else if ((c == '[' || c == '{') && ++depth > limit) return true;
        else if (c == ']' || c == '}') --depth;
    }
    return false;
}

std::vector<std::string> JsonText::QuoteNumbersBeyondDouble(std::string& text) {
    std::vector<std::string> replaced;
    std::string out;
    bool inString = false;
    bool escaped = false;
    // Everything before this index is already in `out`. For [1,1e400] the replacement appends
    // "[1,", then the object, and sets it to 8, leaving "]" for the final append.
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) continue;
        std::size_t end = i;
        bool exponent = false;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '-' ||
                                     text[end] == '+' || text[end] == '.' || text[end] == 'e' || text[end] == 'E')) {
            exponent = exponent || text[end] == 'e' || text[end] == 'E';
            ++end;
        }
        const std::string token = text.substr(i, end - i);
        // Only an exponent or more than 308 digits can leave a double's range.
        if (exponent || token.size() > 308) {
            // Overflow gives infinity and is replaced; a tiny value such as 1e-400 stays finite
            // and is left alone.
            const double value = std::strtod(token.c_str(), nullptr);
            if (!std::isfinite(value)) {
                if (replaced.empty()) out.reserve(text.size() + 2);
                out.append(text, copied, i - copied);
                out += "{\"NumberBeyondDouble\":\"";
                out += token;
                out += "\"}";
                copied = end;
                replaced.push_back(token);
            }
        }
        // The loop's own increment then lands on the first character after the token.
        i = end - 1;
    }
    if (!replaced.empty()) {
        out.append(text, copied, std::string::npos);
        text = std::move(out);
    }
    return replaced;
}

// Sizes are counted in bytes. With a limit of 64 and a three-byte character starting at byte 63,
// the cut moves back to 63.
std::string JsonText::Excerpt(std::string_view value, std::size_t limit) {
    if (value.size() <= limit) return std::string(value);
    // Never cut inside a UTF-8 sequence.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("{}… ({} characters)", value.substr(0, cut), value.size());
}

std::string JsonText::NestingError() { return fmt::format("nested deeper than {} levels", MaxNesting); }

}  // namespace engine
