#include "game/core/BigInt.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <cmath>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/JsonOptional.h"
#include "engine/core/Log.h"

namespace game {

// Failures show the groups instead of the object's bytes.
void PrintTo(const BigInt& value, std::ostream* os) {
    *os << value.ToString() << " [";
    // The lowest group comes first, so 1234 is shown as 1,234 [ 234 1 ].
    for (int32_t group : value.Value()) *os << ' ' << group;
    *os << " ]";
}

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Groups = std::vector<int32_t>;

// Copies the groups into a vector, so they can be compared with literal lists and printed on
// failure.
Groups GroupsOf(const BigInt& value) { return {value.Value().begin(), value.Value().end()}; }

// Builds a value from groups, least significant first, through the public API.
BigInt FromGroups(const Groups& groups) {
    BigInt value;
    for (size_t i = 0; i < groups.size(); ++i) {
        BigInt part;
        // Part i is groups[i] times 1000^i, so {1, 2, 3} becomes 1 + 2000 + 3000000. A zero group
        // makes an empty part that adds nothing, which is why zeros at the top disappear from the
        // result.
        part.SetupFromIntWithMagnitude(groups[i], static_cast<int>(i));
        value.Add(part);
    }
    return value;
}

// Needed for amounts above 2147483647, which the int constructor cannot take.
BigInt Big(uint64_t number) { return BigInt::FromUnsigned(number); }

// 10^(3 * magnitude) times `number`.
BigInt WithMagnitude(int number, int magnitude) {
    BigInt value;
    value.SetupFromIntWithMagnitude(number, magnitude);
    return value;
}

// ---------------------------------------------------------------- normal form

TEST(BigIntNormalForm, ConstructionNormalizesGroups) {
    struct Case {
        const char* name;
        BigInt value;
        Groups groups;
    };
    // Each input is split by repeated division by 1000. For 1234567 at magnitude 1, one empty
    // group comes first, then 567, 234 and 1. Zero stays an empty list whatever its magnitude, and
    // a negative magnitude counts as 0.
    const std::vector<Case> cases = {
        {"zero from int", BigInt(0), {}},
        {"default is zero", BigInt(), {}},
        {"one group", BigInt(999), {999}},
        {"5000 carries", BigInt(5000), {0, 5}},
        {"int max", BigInt(2147483647), {647, 483, 147, 2}},
        {"magnitude 2", WithMagnitude(7, 2), {0, 0, 7}},
        {"magnitude with carry", WithMagnitude(1234567, 1), {0, 567, 234, 1}},
        {"negative magnitude is none", WithMagnitude(7, -3), {7}},
        {"zero with magnitude", WithMagnitude(0, 4), {}},
        {"from unsigned", Big(18446744073709551615ull), {615, 551, 709, 73, 744, 446, 18}},
    };
    for (const auto& c : cases) EXPECT_EQ(GroupsOf(c.value), c.groups) << c.name;
}

// Zero needs a single form because comparison looks at the number of groups first: a leftover zero
// group would make one zero greater than another.
TEST(BigIntNormalForm, EveryZeroIsTheEmptyListAndEqual) {
    const std::vector<BigInt> zeros = {BigInt(0), BigInt(""), BigInt("   "), BigInt("0"), BigInt(std::string_view{}),
                                       BigInt("0K"), *BigInt(5).TrySubstract(BigInt(5))};
    for (const auto& zero : zeros) {
        EXPECT_TRUE(zero.IsZero());
        EXPECT_EQ(zero.ToString(), "0");
        EXPECT_TRUE(zero.Equals(BigInt()));
    }
}

TEST(BigIntNormalForm, RecalculateValueKeepsAnAlreadyNormalValue) {
    BigInt value = Big(1000000000123ull);
    value.RecalculateValue();
    // Only zeros at the top may be removed. The three inner ones hold the place of the leading 1.
    EXPECT_EQ(GroupsOf(value), (Groups{123, 0, 0, 0, 1}));
}

// The value is unsigned, so a negative int is not stored as its absolute value: it becomes zero
// and an error is logged.
TEST(BigIntNormalForm, NegativeSetupIsRefusedWithAnError) {
    LogCapture log;
    BigInt value(-5);
    EXPECT_TRUE(value.IsZero());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Trying to set up BigInt from a negative number: -5. Negative amounts are not supported, "
                             "set to 0."));
}

// ---------------------------------------------------------------- text form

TEST(BigIntText, WritesTheTwoTopGroupsAndTheMagnitudeName) {
    struct Case {
        BigInt value;
        const char* text;
    };
    // The top group is written plainly, the next one padded to three digits, and the name belongs
    // to that second group. For 1234567 the groups are 567, 234, 1, which gives 1,234 and the name
    // of magnitude 1, K. Lower groups are cut off, not rounded. Values below 1000 have one group
    // and no name.
    const std::vector<Case> cases = {
        {BigInt(0), "0"},
        {BigInt(7), "7"},
        {BigInt(999), "999"},
        {BigInt(1000), "1,000"},
        {BigInt(1234), "1,234"},
        {BigInt(1234567), "1,234K"},
        {BigInt(1000500), "1,000K"},  // lowest group dropped, zeros of the middle kept
        {Big(12345678901ull), "12,345M"},
        {Big(999999999999ull), "999,999M"},
        {Big(1002003004005ull), "1,002B"},
        {Big(7000000000000000ull), "7,000T"},
        {WithMagnitude(5020, 5), "5,020aa"},
        {FromGroups({1, 2, 3, 4, 5, 20, 5}), "5,020aa"},  // seven groups: first two-letter name
        {WithMagnitude(42, 7), "42,000ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text) << c.text;
        char buffer[BigInt::MaxTextLength];
        // The string is built from the returned length, so the test does not depend on a
        // terminating zero in the buffer.
        EXPECT_EQ(std::string(buffer, static_cast<size_t>(c.value.WriteTo(buffer))), c.text);
    }
}

TEST(BigIntText, MagnitudeNames) {
    struct Case {
        int magnitude;
        const char* name;
    };
    // Magnitudes 1 to 4 have single letters. From 5 on, a name is two letters counted in base 26:
    // 5 + 26 x first + second, with a as 0. So az is 5 + 25 = 30, ba is 5 + 26 = 31 and zz is 5 +
    // 650 + 25 = 680.
    const std::vector<Case> cases = {{0, ""},   {1, "K"},   {2, "M"},   {3, "B"},   {4, "T"},
                                     {5, "aa"}, {6, "ab"}, {30, "az"}, {31, "ba"}, {680, "zz"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BigInt::GetAbbreviationFromMagnituteIndex(c.magnitude), c.name) << c.magnitude;
        // The reverse lookup handles two-letter names only. Anything of another length gives 0, so
        // K, M, B and T are left out here.
        if (c.magnitude >= 5) {
            EXPECT_EQ(BigInt::GetMagnituteIndexFromAbbreviation(c.name), c.magnitude);
        }
        // The text of a value names the magnitude of its second group.
        EXPECT_EQ(WithMagnitude(3, c.magnitude + 1).ToString(), std::string("3,000") + c.name);
    }
}

TEST(BigIntText, ValuesBeyondTheLastNameStayPrintable) {
    // The second group has magnitude 1999, far past 680. No particular name is expected, only
    // printable ASCII.
    const std::string text = WithMagnitude(1, 2000).ToString();
    for (char c : text) EXPECT_TRUE(c >= ' ' && c <= '~') << text;
}

TEST(BigIntText, ReadingBackKeepsOnlyTheTwoTopGroups) {
    struct Case {
        BigInt value;
        BigInt readBack;
    };
    // The text form loses data: 1234567 is written as 1,234K and comes back as 1234000. Code that
    // stores amounts as text keeps at most six leading digits.
    const std::vector<Case> cases = {
        {BigInt(1234567), BigInt(1234000)},
        {BigInt(1234), BigInt(1234)},
        {Big(12345678901ull), Big(12345000000ull)},
        {FromGroups({9, 9, 9, 9, 9, 20, 5}), WithMagnitude(5020, 5)},
        {WithMagnitude(999999, 680), WithMagnitude(999999, 680)},  // "999,999zz"
    };
    for (const auto& c : cases) EXPECT_EQ(BigInt(c.value.ToString()), c.readBack) << c.value.ToString();
}

// ---------------------------------------------------------------- parsing

TEST(BigIntParse, ReadsTextsOfTheGameAndOfPeople) {
    struct Case {
        const char* text;
        BigInt value;
    };
    // The digits are gathered into one 32-bit number, and the name at the end sets its magnitude.
    // Since the point is dropped like a comma, 1.5K reads as 15 thousand and not as 1500.
    const std::vector<Case> cases = {
        {"1,234K", BigInt(1234000)},
        {"5M", BigInt(5000000)},
        {"1,234", BigInt(1234)},
        {"1,234aa", WithMagnitude(1234, 5)},
        {"1.5K", BigInt(15000)},  // separators and points are dropped
        {"-5K", BigInt(5000)},    // and so are signs
        {"-5", BigInt(5)},
        {"+5", BigInt(5)},
        {"42 ", BigInt(42)},
        {"\t 42\n", BigInt(42)},
        {"007", BigInt(7)},
        {"12B", Big(12000000000ull)},
        {"3T", WithMagnitude(3, 4)},
        {"2147483647", BigInt(2147483647)},
        {"2147483647K", WithMagnitude(2147483647, 1)},
        {"999,999zz", WithMagnitude(999999, 680)},
        {"12k", BigInt(12)},   // lowercase k is no name: digit + letter gives a negative magnitude
        {"5 aa", WithMagnitude(5, 5)},
        {"1 234 567", BigInt(1234567)},
    };
    for (const auto& c : cases) EXPECT_EQ(BigInt(c.text), c.value) << c.text;
}

TEST(BigIntParse, UnreadableTextsWarnAndGiveZero) {
    struct Case {
        const char* text;
        const char* shownAs;  // the trimmed text in the warning
    };
    // The digits must fit an int before the magnitude is applied. 2147483648 is one too many, and
    // the K after 9,999,999,999 does not help. Texts with no digits at all fail in the same way.
    const std::vector<Case> cases = {
        {"abc", "abc"},           {"K", "K"},
        {"x", "x"},               {"  ,  ", ","},
        {"99999999999", "99999999999"},  // too large for 32 bits
        {"-2147483648", "-2147483648"},  // its digits alone do not fit
        {"9,999,999,999K", "9,999,999,999K"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        BigInt value(c.text);
        EXPECT_TRUE(value.IsZero()) << c.text;
        // Comparing the whole list also checks that exactly one warning is logged for each text.
        // The text is shown trimmed, but with its commas.
        EXPECT_EQ(log.Texts(LogLevel::Warning),
                  std::vector<std::string>{std::string("Wrong format. Tryinig to parse a BigInt from ") + c.shownAs + "."})
            << c.text;
    }
}

TEST(BigIntParse, MagnitudeFromTheLastTwoCharacters) {
    struct Case {
        const char* input;
        int magnitude;
    };
    // The two-letter formula also runs when the first character is a digit: for 5a it is (53 - 97)
    // x 26 + 0 + 5 = -1139. Callers have to expect negative results. Capitals, two digits and
    // other lengths give 0.
    const std::vector<Case> cases = {{"aa", 5}, {"zz", 680}, {"ba", 31}, {"5a", -1139}, {"AA", 0},
                                     {"55", 0}, {"a", 0},    {"abc", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(BigInt::GetMagnituteIndexFromAbbreviation(c.input), c.magnitude) << c.input;
}

// ---------------------------------------------------------------- comparison

TEST(BigIntCompare, OrdersByGroupCountThenFromTheTop) {
    struct Case {
        BigInt a;
        BigInt b;
        int expected;
    };
    // The group count decides first, which works only because values carry no zero groups at the
    // top. With equal counts, the first difference from the top wins: {5, 8, 3} beats {999, 7, 3}
    // since 8 > 7, whatever the lowest group holds.
    const std::vector<Case> cases = {
        {BigInt(0), BigInt(0), 0},
        {BigInt(1), BigInt(0), 1},
        {BigInt(0), BigInt(1), -1},
        {BigInt(1000), BigInt(999), 1},               // more groups is greater
        {FromGroups({0, 0, 1}), FromGroups({999, 999}), 1},
        {FromGroups({5, 7, 3}), FromGroups({6, 7, 3}), -1},  // only the last group differs
        {FromGroups({5, 8, 3}), FromGroups({999, 7, 3}), 1},
        {Big(123456789ull), Big(123456789ull), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.CompareTo(c.b), c.expected) << c.a.ToString() << " vs " << c.b.ToString();
        // Every operator has to agree with the sign of CompareTo, so a change in one cannot drift
        // from the others.
        EXPECT_EQ(c.a < c.b, c.expected < 0);
        EXPECT_EQ(c.a > c.b, c.expected > 0);
        EXPECT_EQ(c.a <= c.b, c.expected <= 0);
        EXPECT_EQ(c.a >= c.b, c.expected >= 0);
        EXPECT_EQ(c.a == c.b, c.expected == 0);
        EXPECT_EQ(c.a.Equals(c.b), c.expected == 0);
    }
}

TEST(BigIntCompare, NullIsSmallerAndSelfIsEqual) {
    const BigInt value(5);
    EXPECT_EQ(value.CompareTo(nullptr), 1);
    // Null ranks below zero as well, so a missing amount and an amount of zero are not equal in
    // this order.
    EXPECT_EQ(BigInt().CompareTo(nullptr), 1);
    EXPECT_EQ(value.CompareTo(&value), 0);
    EXPECT_TRUE(value.Equals(value));
}

// ---------------------------------------------------------------- add

TEST(BigIntAdd, CarriesAcrossGroups) {
    struct Case {
        BigInt a;
        BigInt b;
        Groups sum;
    };
    // A carry can run through the whole number: in 999999 + 1 the lowest group becomes 1000,
    // leaves 0 and passes 1 on, the next does the same, and a new top group 1 appears. The
    // operands are also swapped, as the shorter one may be the receiver.
    const std::vector<Case> cases = {
        {BigInt(999999), BigInt(1), {0, 0, 1}},
        {BigInt(1), BigInt(999999), {0, 0, 1}},
        {BigInt(0), BigInt(0), {}},
        {BigInt(0), BigInt(1234), {234, 1}},
        {BigInt(500), BigInt(500), {0, 1}},
        {FromGroups({999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999}), BigInt(1),
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},  // grows past the inline groups
        {WithMagnitude(1, 20), BigInt(7), {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {Big(123456789ull), Big(876543211ull), {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        BigInt sum = c.a;
        sum.Add(c.b);
        EXPECT_EQ(GroupsOf(sum), c.sum) << c.a.ToString() << " + " << c.b.ToString();
    }
}

TEST(BigIntAdd, AddingItselfDoubles) {
    BigInt value(999999);
    // The argument is the receiver, so its groups change while they are being read. The right
    // result is 999 + 999 = 1998, keep 998 and carry 1, then 999 + 999 + 1 = 1999, giving {998,
    // 999, 1}.
    value.Add(value);
    EXPECT_EQ(value, Big(1999998));
}

// Four groups are added at a time; a carry into a 999 (the only one that
// ripples on) must reach the group above, also across those steps.
TEST(BigIntAdd, MatchesGroupByGroupAdditionOnRandomValues) {
    std::mt19937 random(99);
    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_int_distribution<int> group(0, 999);
    std::uniform_int_distribution<int> kind(0, 3);
    const auto randomGroups = [&] {
        Groups g(static_cast<size_t>(length(random)));
        const int k = kind(random);
        for (auto& v : g) v = k == 0 ? 999 : k == 1 ? (group(random) < 500 ? 999 : 0) : group(random);
        g.back() = std::max(g.back(), 1);
        return g;
    };
    for (int i = 0; i < 2000; ++i) {
        const Groups a = randomGroups();
        const Groups b = randomGroups();
        Groups expected(std::max(a.size(), b.size()) + 1, 0);
        int carry = 0;
        for (size_t k = 0; k < expected.size(); ++k) {
            const int v = (k < a.size() ? a[k] : 0) + (k < b.size() ? b[k] : 0) + carry;
            carry = v / 1000;
            expected[k] = v % 1000;
        }
        while (!expected.empty() && expected.back() == 0) expected.pop_back();
        BigInt sum = FromGroups(a);
        sum.Add(FromGroups(b));
        ASSERT_EQ(GroupsOf(sum), expected);
    }
}

// ---------------------------------------------------------------- multiply

TEST(BigIntMultiply, ByInt) {
    struct Case {
        BigInt value;
        int by;
        BigInt product;
    };
    // The largest group times the largest accepted multiplier, 999 x 1000000 = 999000000, still
    // fits 32 bits. Multiplying by 0 must return to the empty list and not leave groups of zeros.
    const std::vector<Case> cases = {
        {BigInt(999), 1000000, Big(999000000)},
        {BigInt(0), 5, BigInt(0)},
        {BigInt(12345), 0, BigInt(0)},
        {BigInt(999999), 1, BigInt(999999)},
        {Big(999999999999ull), 999, Big(998999999999001ull)},
        {WithMagnitude(1, 30), 2, WithMagnitude(2, 30)},
    };
    for (const auto& c : cases) {
        LogCapture log;
        BigInt product = c.value;
        product.Multiply(c.by);
        EXPECT_EQ(product, c.product) << c.value.ToString() << " x " << c.by;
        // Multipliers within the accepted range, 0 included, must not log anything.
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(BigIntMultiply, ByFloatRoundsEachGroupLikeTheStoredAmounts) {
    // Expected products follow the per-group float steps, including their
    // losses (a group's rounded fraction may end one unit low).
    struct Case {
        uint64_t value;
        float by;
        uint64_t product;
    };
    // For 2000 x 1.15 the upper group gives 2.3. Its fraction, 0.3 x 1000, comes out just under
    // 300 in binary and is cut to 299, hence 2299. The lowest group has no group below it, so its
    // fraction is lost: 5 x 0.3 = 1.5 gives 1.
    const std::vector<Case> cases = {
        {1, 0.5f, 0},
        {1000, 0.5f, 500},
        {999000, 1.15f, 1148849},
        {2000, 1.15f, 2299},
        {123456789, 2.5f, 308641972},
        {999999999, 1.1f, 1099999998},
        {1000, 0.001f, 1},
        {5, 0.3f, 1},
        {777777, 0.7f, 544442},
        {123456, 1.0f, 123456},
        {999, 0.0f, 0},
        {1234567890123ull, 0.1f, 123455789012ull},  // a middle group loses one unit
        {1000000000000001ull, 3.3f, 3299000000000003ull},
        {999999, 1000000.0f, 999999000000ull},
        {1000, 0.0625f, 63},  // 62.5: the half rounds away from zero
        {3000, 0.0625f, 188},
    };
    for (const auto& c : cases) {
        LogCapture log;
        BigInt product = Big(c.value);
        product.Multiply(c.by);
        EXPECT_EQ(product, Big(c.product)) << c.value << " x " << c.by << " gave " << GroupsOf(product).size();
        EXPECT_EQ(BigInt::MultiplyBigInt(Big(c.value), c.by), Big(c.product));
        EXPECT_TRUE(log.Lines().empty());
    }
}

// The per-group float steps written out plainly, one group after the other,
// with the carry done afterwards: the model that the optimized multiply must
// match group for group.
Groups ReferenceMultiply(Groups g, float m) {
    for (size_t i = 0; i < g.size(); ++i) {
        // This product must stay in single precision. Computing it in double would change the
        // rounding, and the model would no longer agree group for group.
        const float p = static_cast<float>(g[i]) * m;
        double scaled = static_cast<double>(p) * 1000.0;
        double whole = std::trunc(scaled);
        const double fraction = scaled - whole;
        // Rounds to thousandths, with halves going away from zero: 62.5 becomes 63.
        if (std::fabs(fraction) >= 0.5) whole += fraction > 0 ? 1.0 : -1.0;
        const double r = whole / 1000.0;
        g[i] = static_cast<int32_t>(std::trunc(r));
        // The fraction moves down as units of the group below. That group was multiplied in the
        // previous pass, so the units are not multiplied a second time. Going from the top down
        // would break this.
        if (i > 0) g[i - 1] += static_cast<int32_t>((r - std::trunc(r)) * 1000.0);
    }
    // Carrying starts only after all products are done, because the fractions may push a lower
    // group to 1000 or more.
    for (size_t i = 0; i < g.size(); ++i) {
        if (g[i] < 1000) continue;
        // The loop rereads the size, so a group added here is visited next and may itself carry
        // further.
        if (i + 1 == g.size()) g.push_back(0);
        g[i + 1] += g[i] / 1000;
        g[i] %= 1000;
    }
    while (!g.empty() && g.back() == 0) g.pop_back();
    return g;
}

TEST(BigIntMultiply, ByFloatMatchesThePlainStepsOnRandomValues) {
    // A fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 random(1234);
    // Multipliers of every kind the game uses and the awkward ones: exact
    // halves (a tie in the rounding, 1/16 x 1000 = 62.5), tiny, just below and
    // above the 1000 boundary, and the top of the contract.
    std::vector<float> multipliers = {0.0625f, 0.5f, 1.15f, 0.1f, 1e-6f, 999.999f, 1000.0f, 1000.5f,
                                      123456.7f, 1000000.0f, 1.0f, 2.0f, 0.999f, 3.3f, 7.77f};
    std::uniform_real_distribution<float> anyMultiplier(0.0f, 2000.0f);
    for (int i = 0; i < 40; ++i) multipliers.push_back(anyMultiplier(random));
    std::uniform_int_distribution<int> group(0, 999);
    std::uniform_int_distribution<int> length(1, 70);  // past the inline groups too
    for (float m : multipliers) {
        for (int n = 0; n < 60; ++n) {
            Groups g(static_cast<size_t>(length(random)));
            for (auto& v : g) v = group(random);
            // Keeps the top group above zero, so the value really has the drawn number of groups.
            g.back() = std::max(g.back(), 1);
            BigInt value = FromGroups(g);
            value.Multiply(m);
            // Stops at the first mismatch instead of reporting up to 3300 of them, from 55
            // multipliers with 60 values each.
            ASSERT_EQ(GroupsOf(value), ReferenceMultiply(g, m)) << "x " << m;
        }
    }
}

// A multiplier used again and again is served from a table of every group
// value once it has multiplied enough groups; the first products come from the
// plain steps, the later ones from the table, and all must match the model.
TEST(BigIntMultiply, ByFloatMatchesThePlainStepsOnceAMultiplierRepeats) {
    std::mt19937 random(4321);
    Groups everyGroup(1000);
    for (int i = 0; i < 1000; ++i) everyGroup[static_cast<size_t>(i)] = i;
    std::shuffle(everyGroup.begin(), everyGroup.end(), random);
    everyGroup.back() = 7;
    everyGroup.front() = 999;
    // Runs of 999 that a carry passes through, and zero groups.
    const Groups nines(30, 999);
    everyGroup.insert(everyGroup.begin() + 100, nines.begin(), nines.end());
    everyGroup.insert(everyGroup.begin() + 400, 20, 0);
    std::uniform_int_distribution<int> group(0, 999);
    for (float m : {1.15f, 0.5f, 2.5f, 1.07f, 0.9f, 3.3f, 1.5f, 1.01f, 1.0f, 0.001f, 999.99f, 0.0625f}) {
        for (int round = 0; round < 3; ++round) {
            BigInt value = FromGroups(everyGroup);
            value.Multiply(m);
            ASSERT_EQ(GroupsOf(value), ReferenceMultiply(everyGroup, m)) << "x " << m << " round " << round;
            // Every length around the steps of four and eight groups, up to
            // and past the inline groups, with tops that grow and that shrink.
            for (size_t length = 1; length <= 26; ++length) {
                Groups g(length);
                for (auto& v : g) v = group(random);
                g.back() = std::max(g.back(), 1);
                if (length % 3 == 0) std::fill(g.begin(), g.end(), 999);
                BigInt small = FromGroups(g);
                small.Multiply(m);
                ASSERT_EQ(GroupsOf(small), ReferenceMultiply(g, m)) << "x " << m << " length " << length;
            }
        }
    }
}

// The plain 64-bit steps for an int multiplier, one group after the other.
Groups ReferenceMultiplyInt(const Groups& g, int64_t m) {
    Groups product;
    int64_t carry = 0;
    for (int32_t group : g) {
        const int64_t v = group * m + carry;
        product.push_back(static_cast<int32_t>(v % 1000));
        carry = v / 1000;
    }
    for (; carry > 0; carry /= 1000) product.push_back(static_cast<int32_t>(carry % 1000));
    while (!product.empty() && product.back() == 0) product.pop_back();
    return product;
}

// Values of the shapes that the carries find hardest: random groups, all 999
// (a carry into any group ripples to the top), runs of 999 between zeros, and
// a lone top group over zeros.
Groups ShapedGroups(std::mt19937& random, size_t length, int shape) {
    std::uniform_int_distribution<int> group(0, 999);
    Groups g(length);
    for (size_t i = 0; i < length; ++i) {
        switch (shape) {
            case 0: g[i] = group(random); break;
            case 1: g[i] = 999; break;
            case 2: g[i] = i % 7 < 5 ? 999 : 0; break;
            default: g[i] = 0; break;
        }
    }
    g.back() = shape == 3 ? 1 + group(random) % 999 : std::max(g.back(), 1);
    return g;
}

// Int multipliers used again and again also get a table of every group
// value; 1000 and 10^6 move whole groups. Each multiplier runs several
// rounds, so that both the plain steps and the table are checked, on values of
// every length around the steps of four and eight groups, inline and not.
TEST(BigIntMultiply, ByIntMatchesThePlainStepsOnceAMultiplierRepeats) {
    std::mt19937 random(2027);
    Groups everyGroup(1000);
    for (int i = 0; i < 1000; ++i) everyGroup[static_cast<size_t>(i)] = 999 - i;
    std::shuffle(everyGroup.begin(), everyGroup.end(), random);
    everyGroup.back() = 999;
    for (int m : {2, 3, 7, 10, 25, 999, 1000, 1001, 12345, 999999, 1000000, 1, 0}) {
        for (int round = 0; round < 3; ++round) {
            BigInt all = FromGroups(everyGroup);
            all.Multiply(m);
            ASSERT_EQ(GroupsOf(all), ReferenceMultiplyInt(everyGroup, m)) << "x " << m << " round " << round;
            for (size_t length = 1; length <= 70; ++length) {
                for (int shape = 0; shape < 4; ++shape) {
                    const Groups g = ShapedGroups(random, length, shape);
                    BigInt value = FromGroups(g);
                    value.Multiply(m);
                    ASSERT_EQ(GroupsOf(value), ReferenceMultiplyInt(g, m))
                        << "x " << m << " length " << length << " shape " << shape;
                }
            }
        }
    }
}

// Amounts are mostly copies of others. A copy of a heap value holds its
// groups in whole blocks of four, a value assigned into a larger buffer keeps
// stale groups above its top, and a value may fill its buffer: none of that
// may change a product, through the plain steps or the tables.
TEST(BigIntMultiply, ProductsOfCopiesMatchThePlainSteps) {
    std::mt19937 random(77);
    const Groups longNines(90, 999);
    const auto check = [](const BigInt& value, const Groups& g, float m, const char* how) {
        BigInt byFloat = value;
        byFloat.Multiply(m);
        ASSERT_EQ(GroupsOf(byFloat), ReferenceMultiply(g, m)) << how << " x " << m << " length " << g.size();
        const int asInt = static_cast<int>(m * 10);
        BigInt byInt = value;
        byInt.Multiply(asInt);
        ASSERT_EQ(GroupsOf(byInt), ReferenceMultiplyInt(g, asInt)) << how << " x " << asInt << " length " << g.size();
    };
    for (int round = 0; round < 4; ++round) {
        for (float m : {1.15f, 0.5f, 99.9f, 0.001f, 100.0f}) {
            for (size_t length = 1; length <= 48; ++length) {
                const Groups g = ShapedGroups(random, length, static_cast<int>(length % 4));
                const BigInt source = FromGroups(g);
                const BigInt copied(source);
                check(copied, g, m, "copied");
                BigInt assigned = FromGroups(longNines);
                assigned = copied;
                check(assigned, g, m, "assigned over a longer value");
                BigInt reused;
                reused = FromGroups(longNines);
                reused.Multiply(0.0f);  // a zero with a large buffer of stale groups
                reused = source;
                check(reused, g, m, "assigned into a cleared buffer");
            }
        }
    }
}

// SetToProduct reads the groups of its input and writes its own, without a
// copy first: every product must match the plain steps whatever buffer it is
// written into, and the input must stay as it was.
TEST(BigIntMultiply, ProductsIntoAnotherValueMatchThePlainSteps) {
    std::mt19937 random(909);
    const Groups longNines(90, 999);
    const Groups thirteen(13, 999);
    for (int round = 0; round < 4; ++round) {
        for (float m : {1.15f, 0.5f, 2.5f, 99.9f, 0.001f, 999.99f, 0.0f, -0.0f, 1000.5f, 1.0f}) {
            for (size_t length = 1; length <= 70; ++length) {
                const Groups g = ShapedGroups(random, length, static_cast<int>((length + round) % 4));
                const BigInt source = FromGroups(g);
                const BigInt exact(source);  // a heap copy fills its buffer up to the block of four
                // A sum into a cleared long buffer: stale groups above the top.
                BigInt stale = FromGroups(longNines);
                stale.Multiply(0.0f);
                stale.Add(source);
                const Groups expected = ReferenceMultiply(g, m);
                struct Into {
                    const char* how;
                    BigInt target;
                };
                Into targets[] = {{"a new value", BigInt()},
                                  {"a longer value", FromGroups(longNines)},
                                  {"a heap value too short for it", BigInt(FromGroups(thirteen))},
                                  {"a small value", BigInt(7)}};
                for (auto& [how, target] : targets) {
                    for (const BigInt* input : std::initializer_list<const BigInt*>{&source, &exact, &stale}) {
                        BigInt into = target;
                        into.SetToProduct(*input, m);
                        ASSERT_EQ(GroupsOf(into), expected) << "into " << how << " x " << m << " length " << length;
                        ASSERT_EQ(GroupsOf(*input), g) << "input of " << how << " x " << m << " length " << length;
                    }
                }
                BigInt self = source;
                self.SetToProduct(self, m);
                ASSERT_EQ(GroupsOf(self), expected) << "into itself x " << m << " length " << length;
                ASSERT_EQ(GroupsOf(BigInt::MultiplyBigInt(exact, m)), expected) << "x " << m << " length " << length;
            }
        }
    }
}

// An amount set up again in a long buffer keeps stale groups above its new
// top (here 999s) inside the block of four of its top group and beyond: the
// product must not take them in, whichever buffer it is written into.
TEST(BigIntMultiply, ProductsIntoAnotherValueIgnoreGroupsAboveTheTop) {
    const Groups longNines(90, 999);
    for (int round = 0; round < 4; ++round) {
        for (float m : {1.15f, 0.5f, 999.99f, 0.001f}) {
            for (int number : {1, 999, 123456789, 999999999}) {
                for (int magnitude = 0; magnitude <= 30; ++magnitude) {
                    BigInt input = FromGroups(longNines);
                    input.SetupFromIntWithMagnitude(number, magnitude);
                    const Groups g = GroupsOf(input);
                    BigInt fresh;
                    fresh.SetToProduct(input, m);
                    ASSERT_EQ(GroupsOf(fresh), ReferenceMultiply(g, m)) << number << " at " << magnitude << " x " << m;
                    BigInt reused = FromGroups(longNines);
                    reused.SetToProduct(input, m);
                    ASSERT_EQ(GroupsOf(reused), ReferenceMultiply(g, m)) << number << " at " << magnitude << " x " << m;
                    input.Multiply(m);
                    ASSERT_EQ(GroupsOf(input), ReferenceMultiply(g, m)) << number << " at " << magnitude << " x " << m;
                }
            }
        }
    }
}

// The static form works on a copy, unlike Multiply, which changes its receiver.
TEST(BigIntMultiply, MultiplyBigIntLeavesItsInputAlone) {
    const BigInt input(1000);
    const BigInt product = BigInt::MultiplyBigInt(input, 3.0f);
    EXPECT_EQ(input, BigInt(1000));
    EXPECT_EQ(product, BigInt(3000));
}

TEST(BigIntMultiply, MultipliersOutsideTheContractAreReported) {
    struct Case {
        const char* name;
        std::function<void(BigInt&)> multiply;
        BigInt result;
        const char* error;
    };
    // Three outcomes are told apart, each with exactly one error. Above 1000000 the product is
    // still computed, so 5 x 2147483647 gives 10737418235, which no longer fits 32 bits. A
    // negative multiplier gives zero. A multiplier that is not a number leaves the value at 5.
    const std::vector<Case> cases = {
        {"int above a million", [](BigInt& v) { v.Multiply(2000000); }, Big(10000000),
         "Trying to multiply BigInt on a number bigger than 1000000: 2000000. This is not supported, it will "
         "probably work, but no guarantees"},
        {"int far above", [](BigInt& v) { v.Multiply(2147483647); }, Big(10737418235ull),
         "Trying to multiply BigInt on a number bigger than 1000000: 2147483647. This is not supported, it will "
         "probably work, but no guarantees"},
        {"float above a million", [](BigInt& v) { v.Multiply(2000000.0f); }, Big(10000000),
         "Trying to multiply BigInt on a number bigger than 1000000: 2000000. This is not supported, it will "
         "probably work, but no guarantees"},
        {"float in exponent form", [](BigInt& v) { v.Multiply(1.5e7f); }, Big(75000000),
         "Trying to multiply BigInt on a number bigger than 1000000: 1.5E+07. This is not supported, it will "
         "probably work, but no guarantees"},
        {"negative int", [](BigInt& v) { v.Multiply(-3); }, BigInt(),
         "Trying to multiply BigInt on a negative number: -3. This is not supported."},
        {"negative float", [](BigInt& v) { v.Multiply(-0.5f); }, BigInt(),
         "Trying to multiply BigInt on a negative number: -0.5. This is not supported."},
        {"not a number", [](BigInt& v) { v.Multiply(std::numeric_limits<float>::quiet_NaN()); }, BigInt(5),
         "Trying to multiply BigInt on a number that is not finite: NaN. The value is kept."},
    };
    for (const auto& c : cases) {
        LogCapture log;
        BigInt value(5);
        c.multiply(value);
        EXPECT_EQ(value, c.result) << c.name << ": " << value.ToString();
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.error}) << c.name;
    }
}

TEST(BigIntMultiply, HugeFloatMultipliersStayNormalized) {
    LogCapture log;
    BigInt value(1);
    value.Multiply(1e20f);
    // 1e20f is 100000002004087734272; the value keeps its size and form.
    ASSERT_EQ(value.GroupCount(), 7);
    EXPECT_EQ(value.Value().back(), 100);
    for (int32_t group : value.Value()) EXPECT_TRUE(group >= 0 && group < 1000);
}

TEST(BigIntMultiply, DevideWarnsAndMultipliesByTheInverse) {
    struct Case {
        BigInt value;
        float devider;
        BigInt result;
    };
    // Division multiplies by the float 1 / devider: 1000 / 4 becomes 1000 x 0.25 = 250. A divider
    // of 0 turns into infinity, which the multiplication refuses, so 7 stays 7. Results carry the
    // same float losses as Multiply.
    const std::vector<Case> cases = {
        {BigInt(1000), 4.0f, BigInt(250)},
        {BigInt(1000000), 2.0f, BigInt(500000)},
        {BigInt(999), 3.0f, BigInt(333)},
        {BigInt(7), 0.0f, BigInt(7)},  // infinity: nothing sensible to give, the value is kept
    };
    for (const auto& c : cases) {
        LogCapture log;
        BigInt value = c.value;
        value.Devide(c.devider);
        EXPECT_EQ(value, c.result) << c.value.ToString() << " / " << c.devider;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Division of BigInt is not tested, can produce wrong results."));
    }
}

// ---------------------------------------------------------------- subtract

TEST(BigIntSubstract, BorrowsThroughZeroGroups) {
    struct Case {
        BigInt a;
        BigInt b;
        Groups difference;
    };
    // For 1000500 - 600 the lowest group borrows: 1500 - 600 = 900. The empty middle group has to
    // borrow too and becomes 999, and the top 1 is used up. It must then be dropped, or the result
    // would count as having three groups.
    const std::vector<Case> cases = {
        {BigInt(1000000), BigInt(1), {999, 999}},
        {BigInt(1000500), BigInt(600), {900, 999}},
        {BigInt(1234), BigInt(1234), {}},
        {BigInt(5), BigInt(0), {5}},
        {BigInt(0), BigInt(0), {}},
        {WithMagnitude(1, 14), BigInt(1),
         {999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999}},  // leaves the heap path
        {Big(1000000000000ull), Big(999999999999ull), {1}},
    };
    for (const auto& c : cases) {
        const auto difference = c.a.TrySubstract(c.b);
        ASSERT_TRUE(difference.has_value()) << c.a.ToString() << " - " << c.b.ToString();
        EXPECT_EQ(GroupsOf(*difference), c.difference);
    }
}

// Values cannot go below zero, so a larger subtrahend gives an empty optional. Callers have to
// test it before using the difference.
TEST(BigIntSubstract, ALargerValueGivesNothingAndChangesNothing) {
    struct Case {
        BigInt a;
        BigInt b;
    };
    const std::vector<Case> cases = {
        {BigInt(0), BigInt(1)},
        {BigInt(999), BigInt(1000)},
        {FromGroups({5, 7, 3}), FromGroups({6, 7, 3})},
        {WithMagnitude(1, 20), WithMagnitude(2, 20)},
    };
    for (const auto& c : cases) {
        // Copies taken beforehand, so the checks below notice if a failed attempt has already
        // borrowed from either operand.
        const BigInt a = c.a;
        const BigInt b = c.b;
        EXPECT_FALSE(c.a.TrySubstract(c.b).has_value());
        EXPECT_EQ(c.a, a);
        EXPECT_EQ(c.b, b);
    }
}

TEST(BigIntSubstract, SelfGivesZeroAndTheReceiverStays) {
    const BigInt value(1000500);
    // Operand and receiver are the same object here. The result is a new value, so the receiver
    // keeps its amount.
    EXPECT_TRUE(value.TrySubstract(value)->IsZero());
    EXPECT_EQ(value, BigInt(1000500));
}

// ---------------------------------------------------------------- lerp

TEST(BigIntLerp, InterpolatesWithTClamped) {
    struct Case {
        float t;
        BigInt result;
    };
    // With bounds 100 and 300, t = 0.25 gives 100 + 200 x 0.25 = 150. Values outside 0 to 1 are
    // pulled to the nearer end, and a t that is not a number acts as 0.
    const std::vector<Case> cases = {
        {0.5f, BigInt(200)}, {0.0f, BigInt(100)}, {1.0f, BigInt(300)}, {-1.0f, BigInt(100)},
        {2.0f, BigInt(300)}, {0.25f, BigInt(150)}, {std::numeric_limits<float>::quiet_NaN(), BigInt(100)},
    };
    const BigInt a(100);
    const BigInt b(300);
    for (const auto& c : cases) {
        EXPECT_EQ(BigInt::Lerp(a, b, c.t), c.result) << c.t;
        EXPECT_EQ(a, BigInt(100));
        EXPECT_EQ(b, BigInt(300));
    }
    // Equal bounds are allowed. Only b < a is refused, as the next test shows.
    EXPECT_EQ(BigInt::Lerp(BigInt(7), BigInt(7), 0.5f), BigInt(7));
}

TEST(BigIntLerp, DescendingBoundsFail) {
    // Caught by hand so that the message can be compared as well as the type.
    try {
        (void)BigInt::Lerp(BigInt(300), BigInt(100), 0.5f);
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "b < a while trying to interpolate");
    }
}

// ---------------------------------------------------------------- value semantics

TEST(BigIntValue, CopiesAndMovesAreIndependent) {
    // 20 groups live on the heap, 2 inline: both paths of every copy and move.
    for (const BigInt& original : {WithMagnitude(123, 19), BigInt(123456)}) {
        BigInt copy = original;
        BigInt clone = original.Clone();
        copy.Add(BigInt(1));
        // Changing the copy must not reach the original or the clone, which it would if they
        // shared heap storage.
        EXPECT_NE(copy, original);
        EXPECT_EQ(clone, original);

        BigInt moved = std::move(copy);
        EXPECT_TRUE(copy.IsZero());  // NOLINT(bugprone-use-after-move): moved-from is defined as zero
        BigInt target(5);
        target = std::move(moved);
        // The moved value was the original plus 1. Taking 1 away again shows that both moves
        // carried all groups along.
        EXPECT_EQ(*target.TrySubstract(BigInt(1)), original);

        // Starts with 31 groups, more than either original, so assignment has to discard the
        // surplus ones.
        BigInt assigned = WithMagnitude(9, 30);
        assigned = original;
        EXPECT_EQ(assigned, original);
        const BigInt& alias = assigned;
        assigned = alias;  // self-assignment keeps the value
        EXPECT_EQ(assigned, original);
    }
}

// ---------------------------------------------------------------- json

TEST(BigIntJson, WritesTheTextAndReadsTextOrInteger) {
    // Amounts are saved in their text form, so groups below the two top ones are lost in JSON too.
    nlohmann::ordered_json j = BigInt(1234567);
    EXPECT_EQ(j, "1,234K");
    EXPECT_EQ(nlohmann::json(WithMagnitude(5020, 5)).dump(), "\"5,020aa\"");

    struct Case {
        const char* json;
        BigInt value;
    };
    // Integers are read exactly across the full unsigned 64-bit range and are not limited to 32
    // bits like digits in a text. A minus sign is ignored, as it is in texts.
    const std::vector<Case> cases = {
        {R"("1,234K")", BigInt(1234000)},
        {R"("")", BigInt()},
        {"1500", BigInt(1500)},
        {"5000000000", Big(5000000000ull)},  // beyond 32 bits, exact
        {"18446744073709551615", Big(18446744073709551615ull)},
        {"-5", BigInt(5)},
        {"0", BigInt()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nlohmann::ordered_json::parse(c.json).get<BigInt>(), c.value) << c.json;
        // Both library types are tested, since the conversion has to work for ordered and
        // unordered objects alike.
        EXPECT_EQ(nlohmann::json::parse(c.json).get<BigInt>(), c.value) << c.json;
    }
}

// A fractional number is refused instead of being cut to an integer, and null is not taken as
// zero. Each of these raises the library's type error.
TEST(BigIntJson, OtherJsonTypesAreAParseFailure) {
    for (const char* json : {"1.5", "null", "true", "[1]", "{}"}) {
        EXPECT_THROW(nlohmann::ordered_json::parse(json).get<BigInt>(), nlohmann::json::type_error) << json;
    }
}

// Null stands for no amount, which differs from zero, and is accepted only through the optional
// type. A plain BigInt rejects it.
TEST(BigIntJson, NullableAmounts) {
    nlohmann::ordered_json j = std::optional<BigInt>(BigInt(1000));
    EXPECT_EQ(j, "1,000");
    EXPECT_TRUE(nlohmann::ordered_json(std::optional<BigInt>()).is_null());
    EXPECT_EQ(nlohmann::ordered_json(nullptr).get<std::optional<BigInt>>(), std::nullopt);
    EXPECT_EQ(nlohmann::ordered_json("5M").get<std::optional<BigInt>>(), BigInt(5000000));
}

}  // namespace
}  // namespace game
