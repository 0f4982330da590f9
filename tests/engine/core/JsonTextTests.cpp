/*
 * Tests two guards on JSON input: JsonText, which turns down text nested too deeply and reports
 * why, and JsonNumber, which converts a parsed value to int or float only if it fits. Both tests
 * run tables of literal input through the real nlohmann parser, and each covers ordered_json as
 * well as the default type.
 */
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonNumber.h"
#include "engine/core/JsonText.h"

using engine::JsonNumber;
using engine::JsonText;

namespace {

// Builds depth opening brackets followed by as many closing ones: 3 gives "[[[]]]", which is valid
// JSON.
std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
}

TEST(JsonText, RefusesTextNestedDeeperThanTheLimitBeforeParsing) {
    struct Case {
        const char* what;
        std::string text;
        bool parses;
    };
    // The limit is 64 levels, as the message checked below says. The object around 64 arrays makes
    // 65 and is refused, while the strings hold 200 brackets that would break the limit if they
    // were counted.
    const std::vector<Case> cases = {
        {"at the limit", Nested(JsonText::MaxNesting), true},
        {"one level deeper", Nested(JsonText::MaxNesting + 1), false},
        {"objects count too", "{\"a\":" + Nested(JsonText::MaxNesting) + "}", false},
        // The file that crashed every start: 80,000 levels in about 160 KB.
        {"80,000 levels", "{\"a\":" + Nested(80000) + ", \"b\": 1}", false},
        {"brackets inside strings are text", "[\"" + std::string(200, '[') + "\"]", true},
        {"an escaped quote does not end the string", "[\"\\\"" + std::string(200, '{') + "\"]", true},
        {"unclosed text is a parse error, not a crash", "{\"a\": [1, 2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto doc = JsonText::Parse(c.text, &error);
        EXPECT_EQ(doc.has_value(), c.parses);
        if (!c.parses) {
            EXPECT_FALSE(error.empty());
        }
    }
    std::string error;
    EXPECT_FALSE(JsonText::Parse<nlohmann::ordered_json>(Nested(100000), &error).has_value());
    // The wording is compared in full, so changing the limit or the message means changing this
    // line.
    EXPECT_EQ(error, "nested deeper than 64 levels");
}

TEST(JsonNumber, WholeNumbersMustFitAnIntAndFloatsAFloat) {
    // An empty optional means the conversion must refuse the value.
    struct Case {
        const char* json;
        std::optional<int> asInt;
        std::optional<float> asFloat;
    };
    // Whole numbers written as "3.0" count as ints, "0.5" does not. A float loses digits of large
    // integers but still holds their size, so 2^64 - 1 passes as a float; -1e39 is beyond the
    // float range of about 3.4e38. Strings, booleans and null are not converted.
    const std::vector<Case> cases = {
        {"25", 25, 25.0f},
        {"-7", -7, -7.0f},
        {"2147483647", INT_MAX, 2147483647.0f},
        {"-2147483648", INT_MIN, -2147483648.0f},
        {"3.0", 3, 3.0f},
        {"0.5", std::nullopt, 0.5f},
        // 2^32 + 25 used to wrap around to 25.
        {"4294967321", std::nullopt, 4294967321.0f},
        {"-2147483649", std::nullopt, -2147483649.0f},
        {"18446744073709551615", std::nullopt, 18446744073709551615.0f},
        {"4e61", std::nullopt, std::nullopt},
        {"-1e39", std::nullopt, std::nullopt},
        {"\"25\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto j = nlohmann::json::parse(c.json);
        EXPECT_EQ(JsonNumber::ToInt(j), c.asInt);
        EXPECT_EQ(JsonNumber::ToFloat(j), c.asFloat);
        EXPECT_EQ(JsonNumber::ToInt(nlohmann::ordered_json::parse(c.json)), c.asInt);
    }
}

}  // namespace
