#pragma once
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace engine::testing {

// A readable name for a parameterised test case, made from any text. Test names
// allow only letters, digits and '_': every other run of characters becomes one
// '_' ("2024-02-29T13:05:09Z" is "2024_02_29T13_05_09Z"), a minus sign before
// a number reads "Minus" ("-1" is "Minus1", not the "1" of another case), and a
// text with nothing left in it is named "Empty". Used as
//   INSTANTIATE_TEST_SUITE_P(Cases, Suite, Values(...),
//                            [](const auto& info) { return CaseName(info.param.name); });
inline std::string CaseName(std::string_view text) {
    std::string name;
    bool gap = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool minus = c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
                           (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])));
        if (minus) {
            if (!name.empty()) name += '_';
            name += "Minus";
            gap = false;
        } else if (std::isalnum(c)) {
            if (gap && !name.empty()) name += '_';
            name += static_cast<char>(c);
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "Empty" : name;
}

// For parameters that print themselves (a PrintTo, a string, a number): the
// printed form as a case name.
struct PrintedCaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return CaseName(::testing::PrintToString(info.param));
    }
};

}  // namespace engine::testing
