#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Pieces shared by the custom format patterns of TimeSpan and DateTimeOffset.
class TimePattern {
public:
    // Length of the run of equal specifier letters that starts at `i`.
    static size_t RunLength(std::string_view pattern, size_t i);
    // The `digits` leading digits of a 7-digit tick fraction, trailing zeros
    // dropped when `trimZeros`.
    static std::string FractionDigits(int64_t fraction, size_t digits, bool trimZeros);
    // Writes the escaped character ("\x") or quoted literal ('...' or "...")
    // that starts at `i` and returns how many pattern characters it used.
    static size_t AppendLiteral(std::string_view pattern, size_t i, std::string& out);
};

}  // namespace engine
