#include "game/core/BigInt.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <fmt/format.h>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace game {

namespace {

constexpr std::string_view Abbreviations[] = {"", "K", "M", "B", "T"};
constexpr int CharAIndex = 97;  // 'a', base of the two-letter magnitude names
constexpr int DigitsToShow = 2;

// Three zero-padded digits of every group value, so the text form never divides.
constexpr std::array<std::array<char, 3>, 1000> MakeGroupDigits() {
    std::array<std::array<char, 3>, 1000> table{};
    for (int i = 0; i < 1000; ++i) {
        table[i][0] = static_cast<char>('0' + i / 100);
        table[i][1] = static_cast<char>('0' + i / 10 % 10);
        table[i][2] = static_cast<char>('0' + i % 10);
    }
    return table;
}
constexpr auto GroupDigits = MakeGroupDigits();

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsLowerLetter(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// An optionally signed decimal integer that fits in 32 bits, nothing else.
std::optional<int> ParseInt32(std::string_view text) {
    if (text.empty()) return std::nullopt;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > int64_t{INT_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<int>(value);
}

// A float in the default text of the messages: the shortest round-trip digits,
// plain up to seven digits before the point, else "1E+07" style.
std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    std::string text = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return text.append("\xE2\x88\x9E");
    if (value == 0) return text.append("0");
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(result.ptr - buf));
    const auto e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits.push_back(c);
    int exponent = 0;
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponent);
    const auto count = static_cast<int>(digits.size());
    const int scale = exponent + 1;  // position of the decimal point
    if (scale > std::max(count, 7) || scale < -3) {
        text.push_back(digits[0]);
        if (count > 1) text.append(".").append(digits, 1);
        return text.append(fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent)));
    }
    if (scale <= 0) return text.append("0.").append(static_cast<size_t>(-scale), '0').append(digits);
    if (scale >= count) return text.append(digits).append(static_cast<size_t>(scale - count), '0');
    return text.append(digits, 0, static_cast<size_t>(scale)).append(".").append(digits, static_cast<size_t>(scale));
}

// p = group * multiplier in float, then rounded to three decimals with halves
// away from zero in double. Keeping these exact steps keeps every stored amount
// identical to what earlier builds computed (999000 x 1.15 = 1148849).
inline double RoundedGroupProduct(int32_t group, float multiplier) {
    const float p = static_cast<float>(group) * multiplier;
    const double scaled = static_cast<double>(p) * 1000.0;
    double whole = std::trunc(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction) >= 0.5) whole += fraction > 0 ? 1.0 : -1.0;
    return whole / 1000.0;
}

// The same for 0 <= multiplier <= 1,000,000 without branches: the product
// times 1000 is exact in double (24 + 10 bits) and non-negative, so adding 0.5
// and truncating rounds halves up exactly as the steps above do, and the
// integer conversion cannot overflow (below 10^12). Data-dependent branches
// on the rounding cost more than all the arithmetic.
inline double RoundedGroupProductInRange(int32_t group, float multiplier) {
    const float p = static_cast<float>(group) * multiplier;
    const double scaled = static_cast<double>(p) * 1000.0;
    return static_cast<double>(static_cast<int64_t>(scaled + 0.5)) / 1000.0;
}

void LogNegativeSetup(int number) {
    engine::Log::Error(fmt::format(
        "Trying to set up BigInt from a negative number: {}. Negative amounts are not supported, set to 0.", number));
}

}  // namespace

// --- storage ---------------------------------------------------------------

BigInt::BigInt(int number) { SetupFromInt(number); }

BigInt::BigInt(std::string_view number) { Parse(number); }

BigInt::BigInt(const BigInt& other) {
    Reserve(other._size);
    std::memcpy(_ints, other._ints, other._size * sizeof(int32_t));
    _size = other._size;
}

BigInt::BigInt(BigInt&& other) noexcept {
    if (other.OnHeap()) {
        _ints = other._ints;
        _capacity = other._capacity;
        other._ints = other._inline;
        other._capacity = InlineGroups;
    } else {
        std::memcpy(_inline, other._inline, other._size * sizeof(int32_t));
    }
    _size = other._size;
    other._size = 0;
}

BigInt& BigInt::operator=(const BigInt& other) {
    if (this == &other) return *this;
    _size = 0;
    Reserve(other._size);
    std::memcpy(_ints, other._ints, other._size * sizeof(int32_t));
    _size = other._size;
    return *this;
}

BigInt& BigInt::operator=(BigInt&& other) noexcept {
    if (this == &other) return *this;
    if (other.OnHeap()) {
        if (OnHeap()) delete[] _ints;
        _ints = other._ints;
        _capacity = other._capacity;
        other._ints = other._inline;
        other._capacity = InlineGroups;
    } else {
        // Our own buffer (inline or heap) is large enough for an inline value.
        std::memcpy(_ints, other._inline, other._size * sizeof(int32_t));
    }
    _size = other._size;
    other._size = 0;
    return *this;
}

BigInt::~BigInt() {
    if (OnHeap()) delete[] _ints;
}

void BigInt::Reserve(uint32_t capacity) {
    if (capacity <= _capacity) return;
    const uint32_t grown = std::max(capacity, _capacity * 2);
    auto* block = new int32_t[grown];
    std::memcpy(block, _ints, _size * sizeof(int32_t));
    if (OnHeap()) delete[] _ints;
    _ints = block;
    _capacity = grown;
}

void BigInt::Resize(uint32_t size) {
    Reserve(size);
    if (size > _size) std::memset(_ints + _size, 0, (size - _size) * sizeof(int32_t));
    _size = size;
}

void BigInt::TrimTop() noexcept {
    while (_size > 0 && _ints[_size - 1] == 0) --_size;
}

// Carries groups of 1000 and more upwards from `start`, appending top groups.
void BigInt::CarryFrom(uint32_t start) {
    for (uint32_t i = start; i < _size; ++i) {
        if (_ints[i] < 1000) continue;
        const int32_t carry = _ints[i] / 1000;
        _ints[i] %= 1000;
        if (i + 1 == _size) {
            Reserve(_size + 1);
            _ints[_size++] = carry;
        } else {
            _ints[i + 1] += carry;
        }
    }
}

// --- reading ---------------------------------------------------------------

int BigInt::CompareTo(const BigInt& y) const noexcept {
    if (this == &y) return 0;
    if (_size != y._size) return _size > y._size ? 1 : -1;
    const int32_t* a = _ints;
    const int32_t* b = y._ints;
    uint32_t i = _size;
    // Equal values and values that differ only low down are common (a price
    // against a balance of the same size): skip equal top groups four at a time.
#if defined(__SSE2__)
    while (i >= 4) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i - 4));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i - 4));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(va, vb)) != 0xFFFF) break;
        i -= 4;
    }
#endif
    while (i-- > 0) {
        if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
    }
    return 0;
}

bool BigInt::Equals(const BigInt& other) const noexcept {
    if (this == &other) return true;
    return _size == other._size && std::memcmp(_ints, other._ints, _size * sizeof(int32_t)) == 0;
}

std::string BigInt::GetAbbreviationFromMagnituteIndex(int i) {
    if (i <= 0) return {};
    if (i < 5) return std::string(Abbreviations[i]);
    const int j = i - 5;
    // Past "zz" the first letter would leave printable ASCII (and break UTF-8 in
    // the save file); such amounts are far outside the game, so it stays at '~'.
    const int first = std::min(CharAIndex + j / 26, int{'~'});
    return {static_cast<char>(first), static_cast<char>(CharAIndex + j % 26)};
}

int BigInt::GetMagnituteIndexFromAbbreviation(std::string_view input) {
    if (input.size() != 2) return 0;
    const auto first = static_cast<unsigned char>(input[0]);
    const auto second = static_cast<unsigned char>(input[1]);
    if (!IsLowerLetter(first) && !IsLowerLetter(second)) return 0;
    return (first - CharAIndex) * 26 + (second - CharAIndex) + 5;
}

int BigInt::WriteTo(char* out) const noexcept {
    if (_size == 0) {
        out[0] = '0';
        return 1;
    }
    char* p = out;
    const int32_t top = _ints[_size - 1];
    if (top >= 0 && top < 1000) {
        const auto& d = GroupDigits[static_cast<size_t>(top)];
        if (top >= 100) *p++ = d[0];
        if (top >= 10) *p++ = d[1];
        *p++ = d[2];
    } else {  // never for a normalized value; kept printable anyway
        p = std::to_chars(p, p + 11, top).ptr;
    }
    if (_size >= DigitsToShow) {
        const int32_t second = _ints[_size - 2];
        const auto& d = GroupDigits[static_cast<size_t>(std::clamp(second, 0, 999))];
        *p++ = ',';
        *p++ = d[0];
        *p++ = d[1];
        *p++ = d[2];
        const int magnitude = static_cast<int>(_size) - 2;
        if (magnitude >= 5) {
            const int j = magnitude - 5;
            *p++ = static_cast<char>(std::min(CharAIndex + j / 26, int{'~'}));
            *p++ = static_cast<char>(CharAIndex + j % 26);
        } else if (magnitude > 0) {
            *p++ = Abbreviations[magnitude][0];
        }
    }
    return static_cast<int>(p - out);
}

std::string BigInt::ToString() const {
    char text[MaxTextLength];
    return std::string(text, static_cast<size_t>(WriteTo(text)));
}

// --- changing the receiver -------------------------------------------------

BigInt& BigInt::Add(const BigInt& input) {
    const uint32_t n = input._size;
    if (n > _size) Resize(n);  // never for input == *this, so input stays valid
    const int32_t* in = input._ints;
    int32_t carry = 0;
    uint32_t i = 0;
    for (; i < n; ++i) {
        int32_t v = _ints[i] + in[i] + carry;
        carry = v >= 1000;
        _ints[i] = carry ? v - 1000 : v;
    }
    for (; carry && i < _size; ++i) {
        int32_t v = _ints[i] + 1;
        carry = v >= 1000;
        _ints[i] = carry ? v - 1000 : v;
    }
    if (carry) {
        Reserve(_size + 1);
        _ints[_size++] = 1;
    }
    return *this;
}

BigInt& BigInt::Multiply(int input) {
    if (input > 1000000) {
        engine::Log::Error(fmt::format("Trying to multiply BigInt on a number bigger than 1000000: {}. This is not "
                                       "supported, it will probably work, but no guarantees",
                                       input));
    }
    if (input < 0) {
        engine::Log::Error(
            fmt::format("Trying to multiply BigInt on a negative number: {}. This is not supported.", input));
        // The type holds no negative amounts; zero is the nearest it can hold.
        _size = 0;
        return *this;
    }
    if (input == 0) {
        _size = 0;
        return *this;
    }
    // 64-bit products make every int multiplier exact (32-bit ones overflow
    // above about 2,100,000).
    int64_t carry = 0;
    for (uint32_t i = 0; i < _size; ++i) {
        const int64_t v = int64_t{_ints[i]} * input + carry;
        _ints[i] = static_cast<int32_t>(v % 1000);
        carry = v / 1000;
    }
    while (carry > 0) {
        Reserve(_size + 1);
        _ints[_size++] = static_cast<int32_t>(carry % 1000);
        carry /= 1000;
    }
    return *this;
}

BigInt& BigInt::Multiply(float input) {
    if (input > 1000000.0f) {
        engine::Log::Error(fmt::format("Trying to multiply BigInt on a number bigger than 1000000: {}. This is not "
                                       "supported, it will probably work, but no guarantees",
                                       FloatText(input)));
    }
    if (input < 0.0f) {
        engine::Log::Error(fmt::format("Trying to multiply BigInt on a negative number: {}. This is not supported.",
                                       FloatText(input)));
        _size = 0;
        return *this;
    }
    if (!std::isfinite(input)) {
        // Infinity (a division by zero) or NaN: no amount to give, keep the value.
        if (std::isnan(input))
            engine::Log::Error("Trying to multiply BigInt on a number that is not finite: NaN. The value is kept.");
        return *this;
    }
    // Beyond 10^15 a group product no longer fits the 64-bit steps below; such
    // multipliers are outside the game, so take out exact factors of 10^6 first.
    while (input > 1e15f) {
        int64_t carry = 0;
        for (uint32_t i = 0; i < _size; ++i) {
            const int64_t v = int64_t{_ints[i]} * 1000000 + carry;
            _ints[i] = static_cast<int32_t>(v % 1000);
            carry = v / 1000;
        }
        while (carry > 0) {
            Reserve(_size + 1);
            _ints[_size++] = static_cast<int32_t>(carry % 1000);
            carry /= 1000;
        }
        input /= 1e6f;
    }
    if (_size == 0) return *this;
    if (input < 1000.0f) MultiplyGroupsBelowThousand(input);
    else MultiplyGroups(input);
    TrimTop();
    return *this;
}

// The steps of MultiplyGroups for multipliers under 1000, in two passes over
// blocks of groups. First the float steps, two groups at a time in vector
// registers, give each group's integer part and the decimals it hands down.
// Then each group's value v (integer part plus the decimals from above, under
// 1001000) splits into thousands and units without waiting for any carry; the
// units plus the thousands of the group below (under 2000) carry at most 1,
// which ripples further only through a 999 and is finished by a rare extra pass.
void BigInt::MultiplyGroupsBelowThousand(float input) {
    constexpr uint32_t Block = 64;
    const uint32_t n = _size;
    int32_t* g = _ints;
    alignas(16) int32_t whole[Block + 2];
    alignas(16) int32_t fraction[Block + 2];
    uint32_t previousHi = 0;
    uint32_t previousOver = 0;
    uint32_t top = 0;  // every result + 24 ORed: bit 10 is set only by a result of 1000
    for (uint32_t base = 0; base < n; base += Block) {
        const uint32_t len = std::min(Block, n - base);
        const uint32_t span = std::min(len + 1, n - base);  // with the group above the block
        uint32_t k = 0;
#if defined(__SSE2__)
        // The very same float and double operations as the scalar steps below.
        // Every value floored here is non-negative and below 2^31 (the group
        // products stay under 10^9), so truncating to int32 is the floor.
        const __m128 multiplier = _mm_set1_ps(input);
        const __m128d thousand = _mm_set1_pd(1000.0);
        const __m128d half = _mm_set1_pd(0.5);
        for (; k + 2 <= span; k += 2) {
            const __m128i groups = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(g + base + k));
            const __m128d p = _mm_cvtps_pd(_mm_mul_ps(_mm_cvtepi32_ps(groups), multiplier));
            const __m128d w = _mm_cvtepi32_pd(_mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(p, thousand), half)));
            const __m128d r = _mm_div_pd(w, thousand);
            const __m128i integer = _mm_cvttpd_epi32(r);
            const __m128d decimals = _mm_mul_pd(_mm_sub_pd(r, _mm_cvtepi32_pd(integer)), thousand);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(whole + k), integer);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(fraction + k), _mm_cvttpd_epi32(decimals));
        }
#endif
        for (; k < span; ++k) {
            // p * 1000 is exact in double (24 + 10 bits) and non-negative, so
            // floor(x + 0.5) is the halves-away-from-zero rounding.
            const float p = static_cast<float>(g[base + k]) * input;
            const double w = static_cast<double>(static_cast<int32_t>(static_cast<double>(p) * 1000.0 + 0.5));
            const double r = w / 1000.0;
            const auto integer = static_cast<int32_t>(r);
            whole[k] = integer;
            fraction[k] = static_cast<int32_t>((r - static_cast<double>(integer)) * 1000.0);
        }
        if (span == len) fraction[len] = 0;  // the top group hands down nothing
        for (k = 0; k < len; ++k) {
            const auto v = static_cast<uint32_t>(whole[k] + fraction[k + 1]);  // non-negative
            const uint32_t hi = v / 1000;
            const uint32_t sum = v - hi * 1000 + previousHi;
            const uint32_t over = sum >= 1000;
            const uint32_t result = sum - (over ? 1000 : 0) + previousOver;
            g[base + k] = static_cast<int32_t>(result);
            top |= result + 24;
            previousHi = hi;
            previousOver = over;
        }
    }
    int64_t carry = int64_t{previousHi} + previousOver;
    if (top >= 1024) {
        for (uint32_t k = 0; k < n; ++k) {
            if (g[k] < 1000) continue;
            g[k] -= 1000;
            if (k + 1 < n) g[k + 1] += 1;
            else carry += 1;
        }
    }
    while (carry > 0) {
        Reserve(_size + 1);
        _ints[_size++] = static_cast<int32_t>(carry % 1000);
        carry /= 1000;
    }
}

// Each group keeps its rounded product's integer part; the product's first
// three decimals go into the group below, and the fraction of group 0 is
// dropped. Carries then run upwards in 64 bits (multipliers of 1000 and more).
void BigInt::MultiplyGroups(float input) {
    const uint32_t n = _size;
    int32_t* g = _ints;
    const bool inRange = input <= 1000000.0f;
    const auto rounded = [inRange, input](int32_t group) {
        return inRange ? RoundedGroupProductInRange(group, input) : RoundedGroupProduct(group, input);
    };
    int64_t carry = 0;
    double current = rounded(g[0]);
    for (uint32_t k = 0; k < n; ++k) {
        int64_t v = static_cast<int64_t>(current) + carry;
        if (k + 1 < n) {
            const double next = rounded(g[k + 1]);
            v += static_cast<int64_t>((next - std::trunc(next)) * 1000.0);
            current = next;
        }
        g[k] = static_cast<int32_t>(v % 1000);
        carry = v / 1000;
    }
    while (carry > 0) {
        Reserve(_size + 1);
        _ints[_size++] = static_cast<int32_t>(carry % 1000);
        carry /= 1000;
    }
}

BigInt& BigInt::Devide(float devider) {
    engine::Log::Warning("Division of BigInt is not tested, can produce wrong results.");
    return Multiply(1.0f / devider);
}

void BigInt::SetupFromInt(int number) { SetupFromIntWithMagnitude(number, 0); }

void BigInt::SetupFromIntWithMagnitude(int number, int magnitude) {
    _size = 0;
    if (number < 0) {
        LogNegativeSetup(number);
        return;
    }
    if (number == 0) return;
    const uint32_t zeros = magnitude > 0 ? static_cast<uint32_t>(magnitude) : 0;
    Resize(zeros + 1);
    _ints[zeros] = number;
    CarryFrom(zeros);
}

void BigInt::RecalculateValue() {
    CarryFrom(0);
    TrimTop();
}

BigInt BigInt::FromUnsigned(uint64_t number) {
    BigInt value;
    while (number > 0) {
        value.Reserve(value._size + 1);
        value._ints[value._size++] = static_cast<int32_t>(number % 1000);
        number /= 1000;
    }
    return value;
}

// --- parsing ---------------------------------------------------------------

void BigInt::Parse(std::string_view number) {
    _size = 0;
    const std::string_view text = Trim(number);
    if (text.empty()) return;

    if (auto whole = ParseInt32(text)) {
        // A negative number drops its sign like the digits path below ("-5K" is
        // 5000): the type holds no negative amounts.
        if (*whole >= 0) {
            SetupFromInt(*whole);
            return;
        }
    }

    int magnitude = 0;
    const char last = text.back();
    for (int i = 1; i < 5; ++i)
        if (last == Abbreviations[i][0]) magnitude = i;
    if (magnitude == 0 && text.size() >= 2) magnitude = GetMagnituteIndexFromAbbreviation(text.substr(text.size() - 2));

    int64_t digits = 0;
    bool any = false;
    bool overflow = false;
    for (char c : text) {
        if (!IsDigit(c)) continue;
        any = true;
        digits = digits * 10 + (c - '0');
        if (digits > INT_MAX) {
            overflow = true;
            break;
        }
    }
    if (!any || overflow) {
        engine::Log::Warning(
            fmt::format("Wrong format. Tryinig to parse a BigInt from {}.", engine::JsonText::Excerpt(text)));
        return;
    }
    SetupFromIntWithMagnitude(static_cast<int>(digits), magnitude);
}

// --- new values ------------------------------------------------------------

std::optional<BigInt> BigInt::TrySubstract(const BigInt& input) const {
    if (CompareTo(input) < 0) return std::nullopt;
    std::optional<BigInt> result(std::in_place, *this);
    int32_t* out = result->_ints;
    const uint32_t n = input._size;
    int32_t borrow = 0;
    uint32_t i = 0;
    for (; i < n; ++i) {
        int32_t v = out[i] - input._ints[i] - borrow;
        borrow = v < 0;
        out[i] = borrow ? v + 1000 : v;
    }
    // Zero groups passed over by a borrow end at 999 (1000000 - 1 = 999999).
    for (; borrow && i < result->_size; ++i) {
        int32_t v = out[i] - 1;
        borrow = v < 0;
        out[i] = borrow ? v + 1000 : v;
    }
    if (borrow) {
        // Cannot happen for normalized operands once input <= this was checked.
        const auto message = fmt::format("magnitude [{}] < 0 while substracting.", i - 1);
        engine::Log::Error(message);
        throw std::invalid_argument(message);
    }
    result->TrimTop();
    return result;
}

BigInt BigInt::MultiplyBigInt(const BigInt& input1, float input2) {
    BigInt result(input1);
    result.Multiply(input2);
    return result;
}

BigInt BigInt::Lerp(const BigInt& a, const BigInt& b, float t) {
    if (b < a) throw std::out_of_range("b < a while trying to interpolate");
    BigInt d = *b.TrySubstract(a);
    if (!(t > 0.0f)) t = 0.0f;  // NaN counts as 0
    if (t > 1.0f) t = 1.0f;
    d.Multiply(t);
    d.Add(a);
    return d;
}

}  // namespace game
