/*
 * Checks how text is split into lines for a given width, using a measuring function in which each
 * character is one unit wide. Widths in the table can therefore be read as character counts.
 */
#include <gtest/gtest.h>

#include "engine/render/TextWrap.h"

namespace engine {
namespace {

struct WrapCase {
    const char* name;
    const char* text;
    float width;  // characters are 1 wide
    std::vector<std::string> lines;
};

class TextWrapLines : public ::testing::TestWithParam<WrapCase> {};

// Stepping by the length of each UTF-8 lead byte counts characters, not bytes: "ää" is four bytes
// but measures 2. A byte count would break the "Utf8KeptWhole" case.
TEST_P(TextWrapLines, BreaksAtSpacesNewlinesAndInsideLongWords) {
    auto measure = [](std::string_view s) {
        float n = 0;
        for (std::size_t i = 0; i < s.size(); i += TextWrap::Utf8Length(static_cast<unsigned char>(s[i]))) n += 1;
        return n;
    };
    EXPECT_EQ(TextWrap::Lines(GetParam().text, GetParam().width, measure), GetParam().lines);
}

// A width of 0 turns wrapping off, yet newlines still split. The space at a break is dropped, and
// empty text gives one empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapLines,
    ::testing::Values(WrapCase{"NoWrap", "one two three", 0, {"one two three"}},
                      WrapCase{"Fits", "one two", 7, {"one two"}},
                      WrapCase{"AtSpaces", "one two three", 7, {"one two", "three"}},
                      WrapCase{"Newlines", "a\n\nb", 0, {"a", "", "b"}},
                      WrapCase{"LongWord", "abcdefgh ij", 3, {"abc", "def", "gh", "ij"}},
                      WrapCase{"Utf8KeptWhole", "ääää", 2, {"ää", "ää"}},
                      WrapCase{"Empty", "", 5, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
