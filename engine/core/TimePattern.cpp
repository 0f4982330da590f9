/*
 * Scans and writes the pieces of a date or duration pattern one token at a time, holding no state
 * between calls.
 */
#include "engine/core/TimePattern.h"

#include <fmt/format.h>

namespace engine {

size_t TimePattern::RunLength(std::string_view pattern, size_t i) {
    size_t n = 1;
    while (i + n < pattern.size() && pattern[i + n] == pattern[i]) ++n;
    return n;
}

std::string TimePattern::FractionDigits(int64_t fraction, size_t digits, bool trimZeros) {
    // Padding to seven digits keeps leading zeros: 500000 becomes "0500000", and three digits give
    // "050".
    std::string text = fmt::format("{:07}", fraction).substr(0, digits);
    if (trimZeros) {
        while (!text.empty() && text.back() == '0') text.pop_back();
    }
    return text;
}

size_t TimePattern::AppendLiteral(std::string_view pattern, size_t i, std::string& out) {
    const char c = pattern[i];
    if (c == '\\') {
        if (i + 1 < pattern.size()) out += pattern[i + 1];
        return 2;
    }
    size_t end = pattern.find(c, i + 1);
    // An unclosed quote runs to the pattern's end.
    if (end == std::string_view::npos) end = pattern.size();
    out += pattern.substr(i + 1, end - i - 1);
    return end + 1 - i;
}

}  // namespace engine
