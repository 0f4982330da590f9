#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Splits text into lines: at every '\n', and, when maxWidth > 0, at spaces
// so that each line fits (a single word wider than maxWidth is split by
// characters). `measure` returns the width of a piece of text in pixels.
class TextWrap {
public:
    static std::vector<std::string> Lines(std::string_view text, float maxWidth,
                                          const std::function<float(std::string_view)>& measure);
    // Byte length of the UTF-8 sequence starting with `lead`.
    static int Utf8Length(unsigned char lead);
};

}  // namespace engine
