#include "game/core/BigInt.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
// The vector steps use SSE2, which every x86-64 processor has; the plain
// steps beside them build everywhere else. SKYMERGE_BIGINT_PORTABLE selects
// the plain steps on x86-64 too, so that the tests cover them.
#if defined(__SSE2__) && defined(__x86_64__) && !defined(SKYMERGE_BIGINT_PORTABLE)
#define SKYMERGE_BIGINT_SSE2 1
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

// Copies whole blocks of four groups. Every buffer's capacity is a multiple
// of four, so the last block stays inside both buffers. The operations read a
// just copied value four groups at a time; a library copy of a size that is
// no multiple of 16 bytes ends in overlapping stores, and a 16-byte read
// across two of them cannot be served from the store buffer (it waits for
// the stores to retire: a third of a short product).
void CopyBlocks(int32_t* out, const int32_t* in, uint32_t size) {
    const uint32_t count = (size + 3) & ~3u;
#if defined(SKYMERGE_BIGINT_SSE2)
    for (uint32_t k = 0; k < count; k += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k)));
#else
    std::memcpy(out, in, count * sizeof(int32_t));
#endif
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
    if (!other.OnHeap()) {
        std::memcpy(_inline, other._inline, sizeof _inline);
        _size = other._size;
        return;
    }
    Reserve(other._size);
    CopyBlocks(_ints, other._ints, other._size);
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

BigInt& BigInt::AssignFromHeap(const BigInt& other) {
    _size = 0;
    Reserve(other._size);
    CopyBlocks(_ints, other._ints, other._size);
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
    // Whole blocks of four, like the inline groups, so that vector steps may
    // touch a full block past the last group.
    const uint32_t grown = (std::max(capacity, _capacity * 2) + 3) & ~3u;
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
#if defined(SKYMERGE_BIGINT_SSE2)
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
    int32_t* out = _ints;
    uint32_t i = 0;
    int32_t carry = 0;
    bool ripple = false;
#if defined(SKYMERGE_BIGINT_SSE2)
    // Four groups at a time without waiting for carries: each sum (under 2000)
    // gives its group the units and the group above a carry of 1. A group of
    // 999 that receives a carry ends at 1000; that is rare and finished by the
    // ripple pass below.
    const __m128i nineNineNine = _mm_set1_epi32(999);
    const __m128i thousand = _mm_set1_epi32(1000);
    __m128i previousOver = _mm_setzero_si128();
    __m128i full = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i sum = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
        const __m128i over = _mm_cmpgt_epi32(sum, nineNineNine);  // all ones where a carry leaves
        const __m128i carries = _mm_or_si128(_mm_slli_si128(over, 4), _mm_srli_si128(previousOver, 12));
        const __m128i result = _mm_sub_epi32(_mm_sub_epi32(sum, _mm_and_si128(over, thousand)), carries);
        full = _mm_or_si128(full, _mm_cmpeq_epi32(result, thousand));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), result);
        previousOver = over;
    }
    carry = _mm_cvtsi128_si32(_mm_srli_si128(previousOver, 12)) & 1;
    ripple = _mm_movemask_epi8(full) != 0;
#endif
    for (; i < n; ++i) {
        int32_t v = out[i] + in[i] + carry;
        carry = v >= 1000;
        out[i] = carry ? v - 1000 : v;
    }
    for (; carry && i < _size; ++i) {
        int32_t v = out[i] + 1;
        carry = v >= 1000;
        out[i] = carry ? v - 1000 : v;
    }
    if (carry) {
        Reserve(_size + 1);
        _ints[_size++] = 1;
    }
    if (ripple) CarryFrom(0);
    return *this;
}

// --- multiplying by a float below 1000 ------------------------------------
//
// Each group g keeps the integer part of its rounded product g * m and hands
// the product's first three decimals to the group below (see MultiplyGroups).
// Both depend on g and m alone, so for a multiplier used again and again a
// table of the 1000 group values replaces the float work of every group.

namespace {

// The float steps of `count` groups: each one's integer part and the decimals
// it hands down. Every value floored here is non-negative and below 2^31 (the
// group products stay under 10^9), so truncating to int32 is the floor.
void GroupSteps(const int32_t* groups, uint32_t count, float input, int32_t* whole, int32_t* fraction) {
    uint32_t k = 0;
#if defined(SKYMERGE_BIGINT_SSE2)
    // The very same float and double operations as the scalar steps below,
    // two groups at a time.
    const __m128 multiplier = _mm_set1_ps(input);
    const __m128d thousand = _mm_set1_pd(1000.0);
    const __m128d half = _mm_set1_pd(0.5);
    for (; k + 2 <= count; k += 2) {
        const __m128i g = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(groups + k));
        const __m128d p = _mm_cvtps_pd(_mm_mul_ps(_mm_cvtepi32_ps(g), multiplier));
        const __m128d w = _mm_cvtepi32_pd(_mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(p, thousand), half)));
        const __m128d r = _mm_div_pd(w, thousand);
        const __m128i integer = _mm_cvttpd_epi32(r);
        const __m128d decimals = _mm_mul_pd(_mm_sub_pd(r, _mm_cvtepi32_pd(integer)), thousand);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(whole + k), integer);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(fraction + k), _mm_cvttpd_epi32(decimals));
    }
#endif
    for (; k < count; ++k) {
        // p * 1000 is exact in double (24 + 10 bits) and non-negative, so
        // floor(x + 0.5) is the halves-away-from-zero rounding.
        const float p = static_cast<float>(groups[k]) * input;
        const double w = static_cast<double>(static_cast<int32_t>(static_cast<double>(p) * 1000.0 + 0.5));
        const double r = w / 1000.0;
        const auto integer = static_cast<int32_t>(r);
        whole[k] = integer;
        fraction[k] = static_cast<int32_t>((r - static_cast<double>(integer)) * 1000.0);
    }
}

// One entry per group value g: what g contributes, in four 16-bit lanes, to
// the result groups one below, at and one and two above its own place. For a
// float multiplier under 1000 these are the decimals handed down, the units
// and the thousands of the integer part (under 10^6); for an int multiplier up
// to 10^6, the three base-1000 digits of g * m (under 10^9). Each lane is
// under 1000, so four of them in one result group stay under 4000.
constexpr uint32_t TableSize = 1000;
constexpr uint32_t LaneBits = 16;

constexpr uint64_t Entry(uint64_t below, uint64_t at, uint64_t above, uint64_t twoAbove) {
    return below | at << LaneBits | above << 2 * LaneBits | twoAbove << 3 * LaneBits;
}

void BuildFloatTable(float input, uint64_t* table) {
    static constexpr auto GroupValues = [] {
        std::array<int32_t, TableSize> values{};
        for (uint32_t g = 0; g < TableSize; ++g) values[g] = static_cast<int32_t>(g);
        return values;
    }();
    std::array<int32_t, TableSize> whole;
    std::array<int32_t, TableSize> fraction;
    GroupSteps(GroupValues.data(), TableSize, input, whole.data(), fraction.data());
    for (uint32_t g = 0; g < TableSize; ++g) {
        const auto w = static_cast<uint32_t>(whole[g]);
        table[g] = Entry(static_cast<uint32_t>(fraction[g]), w % 1000, w / 1000, 0);
    }
}

void BuildIntTable(uint32_t input, uint64_t* table) {
    for (uint32_t g = 0; g < TableSize; ++g) {
        const uint64_t p = uint64_t{g} * input;
        table[g] = Entry(0, p % 1000, p / 1000 % 1000, p / 1000000);
    }
}

// Int multipliers share the tables with the floats under keys that no
// multiplier of the table range has as its bit pattern (a negative float).
constexpr uint32_t IntKeyBit = 0x80000000u;

// The tables of the last few multipliers that earned one. A table costs as
// much as multiplying 1000 groups, so a multiplier gets one only once it has
// multiplied that many groups without: a stream of ever new multipliers (an
// interpolation's t) never builds any, and tables that are replaced early
// cost at most as much again as the plain steps they saved.
class GroupTables {
public:
    // The table of the multiplier with this key, or null while it has not
    // earned one; counts `groups` towards earning it.
    const uint64_t* Find(uint32_t key, uint32_t groups) {
        if (const int slot = IndexOf(_keys, key); slot >= 0) return _tables[static_cast<size_t>(slot)].get();
        return Earn(key, groups);
    }

private:
    static constexpr size_t Slots = 16;

    [[gnu::noinline]] const uint64_t* Earn(uint32_t key, uint32_t groups) {
        const int candidate = IndexOf(_candidateKeys, key);
        if (candidate < 0) {
            _candidateKeys[_nextCandidate] = key;
            _candidateGroups[_nextCandidate] = groups;
            _nextCandidate = (_nextCandidate + 1) % Slots;
            return nullptr;
        }
        auto& earned = _candidateGroups[static_cast<size_t>(candidate)];
        earned += groups;
        if (earned < TableSize) return nullptr;
        _candidateKeys[static_cast<size_t>(candidate)] = NoKey;
        const size_t slot = _nextTable;
        _nextTable = (_nextTable + 1) % Slots;
        auto& table = _tables[slot];
        if (!table) table = std::make_unique<uint64_t[]>(TableSize);
        if (key & IntKeyBit) BuildIntTable(key & ~IntKeyBit, table.get());
        else BuildFloatTable(std::bit_cast<float>(key), table.get());
        _keys[slot] = key;
        return table.get();
    }
    // A NaN pattern: multipliers here are always finite.
    static constexpr uint32_t NoKey = 0xFFFFFFFFu;

    static int IndexOf(const std::array<uint32_t, Slots>& keys, uint32_t key) {
#if defined(SKYMERGE_BIGINT_SSE2)
        const __m128i k = _mm_set1_epi32(static_cast<int32_t>(key));
        const auto* p = reinterpret_cast<const __m128i*>(keys.data());
        const __m128i low =
            _mm_packs_epi32(_mm_cmpeq_epi32(_mm_load_si128(p), k), _mm_cmpeq_epi32(_mm_load_si128(p + 1), k));
        const __m128i high =
            _mm_packs_epi32(_mm_cmpeq_epi32(_mm_load_si128(p + 2), k), _mm_cmpeq_epi32(_mm_load_si128(p + 3), k));
        const int mask = _mm_movemask_epi8(_mm_packs_epi16(low, high));
        return mask ? std::countr_zero(static_cast<unsigned>(mask)) : -1;
#else
        for (size_t i = 0; i < Slots; ++i)
            if (keys[i] == key) return static_cast<int>(i);
        return -1;
#endif
    }

    alignas(16) std::array<uint32_t, Slots> _keys = Filled(NoKey);
    alignas(16) std::array<uint32_t, Slots> _candidateKeys = Filled(NoKey);
    std::array<uint32_t, Slots> _candidateGroups{};
    std::array<std::unique_ptr<uint64_t[]>, Slots> _tables;
    size_t _nextCandidate = 0;
    size_t _nextTable = 0;

    static constexpr std::array<uint32_t, Slots> Filled(uint32_t value) {
        std::array<uint32_t, Slots> keys{};
        keys.fill(value);
        return keys;
    }
};

// Per thread, so that amounts may be multiplied on any thread without locks;
// the tables only remember results, they never change one.
thread_local GroupTables Tables;

}  // namespace

BigInt& BigInt::Multiply(float input) {
    // The common case alone, so that it pays for nothing else: a multiplier
    // in the game's range that earned its table. A value that fills its
    // buffer keeps to the plain steps rather than moving to a larger one for
    // a top group it may not need.
    if (input >= 0.0f && input < 1000.0f && _size != 0 && _size < _capacity) {
        // -0 shares the table of 0 (its pattern is an int key).
        const uint32_t key = input == 0.0f ? 0u : std::bit_cast<uint32_t>(input);
        if (const uint64_t* table = Tables.Find(key, _size)) {
            MultiplyGroupsByTable(table, 1, _ints, _size);
            return *this;
        }
    }
    return MultiplyPlain(input);
}

BigInt& BigInt::SetToProduct(const BigInt& value, float input) {
    // The table steps read the groups from `value` and write ours, so no copy
    // of the groups is made first. They write up to the end of the step of
    // eight that holds the top group; a buffer too small for that grows only
    // for a value that would not fit inline anyway.
    if (this != &value && input >= 0.0f && input < 1000.0f && value._size != 0) {
        const uint32_t n = value._size;
        const uint32_t needed = (n & ~3u) + 8;
        if (needed <= _capacity || n > InlineGroups) {
            const uint32_t key = input == 0.0f ? 0u : std::bit_cast<uint32_t>(input);
            if (const uint64_t* table = Tables.Find(key, n)) {
                _size = 0;  // nothing of ours to keep when the buffer grows
                Reserve(needed);
                MultiplyGroupsByTable(table, 1, value._ints, n);
                return *this;
            }
            *this = value;
            return MultiplyPlain(input);
        }
    }
    if (this != &value) *this = value;
    return Multiply(input);
}

BigInt& BigInt::MultiplyPlain(float input) {
    if (input >= 0.0f && input < 1000.0f && _size != 0 && _size < _capacity) {
        MultiplyGroupsBelowThousand(input);
        TrimTop();
        return *this;
    }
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
        MultiplyExact(1000000);
        input /= 1e6f;
    }
    if (_size == 0) return *this;
    if (input < 1000.0f) MultiplyGroupsBelowThousand(input);
    else MultiplyGroups(input);
    TrimTop();
    return *this;
}

BigInt& BigInt::Multiply(int input) {
    // The common case alone, as for the floats. The digits of g * m reach one
    // group above g under 1000, two above up to 10^6; the capacity must hold
    // them, as for the floats.
    if (input > 1 && input < 1000000 && input != 1000 && _size != 0) {
        const uint32_t extra = input < 1000 ? 1 : 2;
        if (((_size + extra + 3) & ~3u) <= _capacity) {
            if (const uint64_t* table = Tables.Find(IntKeyBit | static_cast<uint32_t>(input), _size)) {
                MultiplyGroupsByTable(table, extra, _ints, _size);
                return *this;
            }
        }
    }
    return MultiplyPlain(input);
}

BigInt& BigInt::MultiplyPlain(int input) {
    if (input > 1000000) {
        engine::Log::Error(
            fmt::format("Trying to multiply BigInt on a number bigger than 1000000: {}. This is not "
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
    if (input <= 1000000 && _size != 0) {
        if (input == 1) return *this;
        // Prices grow by whole groups: 1000 and 10^6 only move the groups up.
        if (input == 1000 || input == 1000000) {
            ShiftUp(input == 1000 ? 1 : 2);
            return *this;
        }
    }
    MultiplyExact(input);
    return *this;
}

// 64-bit products make every int multiplier exact (32-bit ones overflow
// above about 2,100,000).
void BigInt::MultiplyExact(int64_t input) {
    int64_t carry = 0;
    for (uint32_t i = 0; i < _size; ++i) {
        const int64_t v = int64_t{_ints[i]} * input + carry;
        _ints[i] = static_cast<int32_t>(v % 1000);
        carry = v / 1000;
    }
    AppendCarry(carry);
}

// Appends the carry out of the top group as new top groups.
void BigInt::AppendCarry(int64_t carry) {
    for (; carry > 0; carry /= 1000) {
        Reserve(_size + 1);
        _ints[_size++] = static_cast<int32_t>(carry % 1000);
    }
}

// Multiplies by 1000^groups.
void BigInt::ShiftUp(uint32_t groups) {
    Reserve(_size + groups);
    std::memmove(_ints + groups, _ints, _size * sizeof(int32_t));
    std::memset(_ints, 0, groups * sizeof(int32_t));
    _size += groups;
}

void BigInt::MultiplyGroupsBelowThousand(float input) {
    // Two passes over blocks of groups: the float steps, then each group's
    // value v (integer part plus the decimals from above, under 1001000)
    // splits into thousands and units without waiting for any carry; the units
    // plus the thousands of the group below (under 2000) carry at most 1,
    // which ripples further only through a 999 and is finished by a rare
    // extra pass.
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
        GroupSteps(g + base, span, input, whole, fraction);
        if (span == len) fraction[len] = 0;  // the top group hands down nothing
        for (uint32_t k = 0; k < len; ++k) {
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
    AppendCarry(carry);
}

// Group k of the product sums the lanes that groups k + 1, k, k - 1 and
// k - 2 give it (under 4000) and carries 0 to 3 upwards without waiting for
// the carry from below; a group that then reaches 1000 (999 and a carry) is
// rare and finished by the ripple pass. The lanes reach `extra` (1 or 2)
// groups above the top one; the caller checked that the capacity, a multiple
// of four, holds them rounded up to a whole block of four.
// The groups are read from `src` (n of them) and the product written into our
// buffer, which may be the same; its capacity holds the lanes rounded up to
// four, and where it holds the step of eight of the top group the vector steps
// take the last groups.
[[gnu::always_inline]] inline void BigInt::MultiplyGroupsByTable(const uint64_t* table, uint32_t extra,
                                                                 const int32_t* src, uint32_t n) {
    int32_t* g = _ints;
    const uint32_t lanes = (n + extra + 3) & ~3u;
    // Four result groups 4j..4j+3 in the 16-bit lanes of one word: the
    // entries of groups 4j to 4j + 4 shifted to their places, and what groups
    // 4j + 2 and 4j + 3 give above the word goes on into the next one. These
    // 64-bit words are the plain steps (other processors), and on x86-64 the
    // last groups of a value whose buffer has no room past its top.
    uint64_t spill = 0;
    uint64_t first = table[src[0]];  // the entry of group 4j, read by the word before
    const auto word = [&](auto entryAt, uint32_t k) {
        const uint64_t f1 = entryAt(k, 1);
        const uint64_t f2 = entryAt(k, 2);
        const uint64_t f3 = entryAt(k, 3);
        const uint64_t f4 = entryAt(k, 4);
        const uint64_t w =
            (first >> LaneBits) + f1 + (f2 << LaneBits) + (f3 << 2 * LaneBits) + (f4 << 3 * LaneBits) + spill;
        spill = (f2 >> 3 * LaneBits) + (f3 >> 2 * LaneBits);
        first = f4;
        return w;
    };
    const auto entry = [&](uint32_t k, uint32_t offset) { return table[(src + k)[offset]]; };
    // Past the top group: the entry of 0, which is 0. The index stays below
    // n, so that nothing past the buffer nor a group written already is read.
    const auto entryOrZero = [&](uint32_t k, uint32_t offset) {
        const uint32_t i = k + offset;
        const uint64_t e = table[src[std::min(i, n - 1)]];
        return i < n ? e : uint64_t{0};
    };
    bool ripple = false;
#if defined(SKYMERGE_BIGINT_SSE2)
    const __m128i zero = _mm_setzero_si128();
    const __m128i limit = _mm_set1_epi16(999);
    const __m128i reciprocal = _mm_set1_epi16(525);
    __m128i thousand = _mm_set1_epi16(1000);
#if defined(__GNUC__)
    // One multiply, not the five shifts and adds the compiler makes of a known 1000.
    __asm__("" : "+x"(thousand));
#endif
    __m128i previousCarry = zero;  // the carries of the last eight groups
    __m128i highest = zero;
    __m128i last = zero;      // the last eight groups
    __m128i previous = zero;  // the eight before them
    // Eight groups from two words: each lane keeps its units and hands its
    // thousands to the lane above; written out as 32-bit groups.
    const auto finishSum = [&](uint32_t k, __m128i sum, bool whole) {
        // sum / 1000 = (sum / 8) / 125, and for sum / 8 under 500 that is
        // (sum / 8) * 525 / 2^16 rounded down.
        const __m128i carry = _mm_mulhi_epu16(_mm_srli_epi16(sum, 3), reciprocal);
        const __m128i carries = _mm_or_si128(_mm_slli_si128(carry, 2), _mm_srli_si128(previousCarry, 14));
        const __m128i result = _mm_add_epi16(_mm_sub_epi16(sum, _mm_mullo_epi16(carry, thousand)), carries);
        highest = _mm_max_epi16(highest, result);
        previous = last;
        last = result;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(g + k), _mm_unpacklo_epi16(result, zero));
        if (whole || k + 4 < lanes)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(g + k + 4), _mm_unpackhi_epi16(result, zero));
        previousCarry = carry;
    };
    const auto finish = [&](uint32_t k, uint64_t low, uint64_t high) {
        finishSum(k, _mm_set_epi64x(static_cast<int64_t>(high), static_cast<int64_t>(low)), false);
    };
#else
    uint32_t carry = 0;
    const auto finish = [&](uint32_t k, uint64_t low, uint64_t high) {
        const uint64_t words[2] = {low, high};
        for (uint32_t l = 0; l < 8 && k + l < lanes; ++l) {
            const auto v = static_cast<uint32_t>(words[l / 4] >> (l % 4 * LaneBits) & 0xFFFF) + carry;
            g[k + l] = static_cast<int32_t>(v % 1000);
            carry = v / 1000;
        }
    };
#endif
    // Each step reads the groups above it before it writes its own.
    uint32_t k = 0;
    bool tail = true;  // the last groups still to do with the 64-bit words
#if defined(SKYMERGE_BIGINT_SSE2)
    // Eight result groups k..k+7 in the eight 16-bit lanes of one register.
    // The entries of groups k + i and k + 4 + i are loaded into one pair and
    // shifted by whole lanes across the register (i - 1 lanes up): what one
    // group gives the groups around it lands in their lanes, also from the
    // lower half into the upper; what leaves the top goes into the next
    // eight, and the decimals of group k + 8 into the top lane.
    {
        const auto pair = [&](const int32_t* at, int low, int high) {
            return _mm_castpd_si128(
                _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(table + at[low]))),
                             reinterpret_cast<const double*>(table + at[high])));
        };
        __m128i spills = _mm_setzero_si128();  // what the groups below k hand up, in the low lanes
        const auto step = [&](const int32_t* groups, uint32_t at, __m128i above, bool whole) {
            const __m128i y0 = pair(groups, 0, 4);
            const __m128i y1 = pair(groups, 1, 5);
            const __m128i y2 = pair(groups, 2, 6);
            const __m128i y3 = pair(groups, 3, 7);
            const __m128i sum = _mm_add_epi16(
                _mm_add_epi16(_mm_add_epi16(_mm_srli_si128(y0, 2), y1), _mm_slli_si128(y2, 2)),
                _mm_add_epi16(_mm_add_epi16(_mm_slli_si128(y3, 4), _mm_slli_si128(above, 14)), spills));
            // Only int multipliers of 1000 and more reach two groups up.
            spills = extra == 2 ? _mm_add_epi16(_mm_srli_si128(y2, 14), _mm_srli_si128(y3, 12))
                                : _mm_srli_si128(y3, 12);
            finishSum(at, sum, whole);
        };
        const auto entryAt = [&](uint32_t i) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(table + src[i]));
        };
        for (; k + 16 < n; k += 16) {
            step(src + k, k, entryAt(k + 8), true);
            step(src + k + 8, k + 8, entryAt(k + 16), true);
        }
        if (k + 8 < n) {
            step(src + k, k, entryAt(k + 8), true);
            k += 8;
        }
        // The last groups (k < n <= k + 8). Where our buffer has room, they
        // are put in its groups k to k + 7 with those past the top made 0
        // (two blocks of four; the second block of `src` is read only when
        // it holds groups) and read from there like the others; group k + 8
        // is past the top, its entry 0. Then one step more takes what the
        // last groups hand up, if the product reaches that far.
        const uint32_t topBlock = n & ~3u;
        if (topBlock + 8 <= _capacity) {
            const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
            const __m128i left = _mm_set1_epi32(static_cast<int32_t>(n - k));
            const __m128i low = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k)),
                                              _mm_cmpgt_epi32(left, lane));
            const __m128i high =
                k + 4 < n ? _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k + 4)),
                                          _mm_cmpgt_epi32(_mm_sub_epi32(left, _mm_set1_epi32(4)), lane))
                          : zero;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(g + k), low);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(g + k + 4), high);
            step(g + k, k, zero, false);
            k += 8;
            if (k < lanes) {
                finishSum(k, spills, false);
                k += 8;
            }
            tail = false;
        } else {
            first = table[src[k]];
            spill = static_cast<uint64_t>(_mm_cvtsi128_si64(spills));
        }
    }
#endif
    if (tail) {
        for (; k + 8 < n; k += 8) {
            const uint64_t low = word(entry, k);
            finish(k, low, word(entry, k + 4));
        }
        // The last groups (k < n <= k + 8), then at most one step more that
        // only takes what they hand up.
        const uint64_t low = word(entryOrZero, k);
        finish(k, low, word(entryOrZero, k + 4));
        k += 8;
        if (k < lanes) {
            const auto none = [](uint32_t, uint32_t) { return uint64_t{0}; };
            const uint64_t above = word(none, k);
            finish(k, above, word(none, k + 4));
            k += 8;
        }
    }
#if defined(SKYMERGE_BIGINT_SSE2)
    ripple = _mm_movemask_epi8(_mm_cmpgt_epi16(highest, limit)) != 0;
    if (!ripple) {
        // The size from the last eight groups (those past the new top are 0),
        // without reading back the groups just written (a read waits for the
        // store's data). A new top group of 0 (common: the top group's thousands) leaves the
        // last eight empty, then the eight before them tell.
        const auto nonZeroIn = [&](__m128i groups) {
            return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(groups, zero))) ^ 0xFFFFu;
        };
        uint32_t base = k - 8;
        uint32_t nonZero = nonZeroIn(last);
        if (nonZero == 0 && base >= 8) {
            base -= 8;
            nonZero = nonZeroIn(previous);
        }
        _size = base + static_cast<uint32_t>(std::bit_width(nonZero)) / 2;
        if (nonZero == 0) TrimTop();
        return;
    }
#endif
    _size = n + extra;
    if (ripple) CarryFrom(0);
    TrimTop();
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
    AppendCarry(carry);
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
    BigInt result;
    result.SetToProduct(input1, input2);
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
