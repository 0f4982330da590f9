#pragma once
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

// A non-negative soft-currency amount of any size, held as base-1000 groups
// (least significant first). The value is always kept normalized: every group
// in 0..999 and no zero top group, so zero is the empty group list.
//
// C++ value semantics: copies are independent. Add/Multiply/Devide change the
// receiver; TrySubstract, Clone, MultiplyBigInt and Lerp return new values.
//
// The short text form (two top groups and a magnitude name, "1,234K") is the
// on-screen text and also the stored form in saves and configuration.
class BigInt {
public:
    // Values of up to this many groups (10^36) live inline without a heap block.
    static constexpr int InlineGroups = 12;
    // Longest text form: "999,999zz".
    static constexpr int MaxTextLength = 24;

    BigInt() noexcept = default;
    explicit BigInt(int number);
    explicit BigInt(std::string_view number);
    BigInt(const BigInt& other);
    BigInt(BigInt&& other) noexcept;
    BigInt& operator=(const BigInt& other) {
        if (this == &other) return *this;
        if (other.OnHeap()) return AssignFromHeap(other);
        // Every buffer holds at least the inline groups: one fixed-size copy
        // is cheaper than one sized by the value.
        std::memcpy(_ints, other._inline, sizeof _inline);
        _size = other._size;
        return *this;
    }
    BigInt& operator=(BigInt&& other) noexcept;
    ~BigInt();

    BigInt Clone() const { return *this; }

    // The groups, least significant first.
    std::span<const int32_t> Value() const noexcept { return {_ints, _size}; }
    int GroupCount() const noexcept { return static_cast<int>(_size); }
    bool IsZero() const noexcept { return _size == 0; }

    // -1, 0 or 1. A null argument compares as smaller (result 1).
    int CompareTo(const BigInt& y) const noexcept;
    int CompareTo(const BigInt* y) const noexcept { return y ? CompareTo(*y) : 1; }
    bool Equals(const BigInt& other) const noexcept;

    friend bool operator==(const BigInt& a, const BigInt& b) noexcept { return a.Equals(b); }
    friend bool operator<(const BigInt& a, const BigInt& b) noexcept { return a.CompareTo(b) < 0; }
    friend bool operator>(const BigInt& a, const BigInt& b) noexcept { return a.CompareTo(b) > 0; }
    friend bool operator<=(const BigInt& a, const BigInt& b) noexcept { return a.CompareTo(b) <= 0; }
    friend bool operator>=(const BigInt& a, const BigInt& b) noexcept { return a.CompareTo(b) >= 0; }

    // The short text form: "0", "999", "1,000", "1,234K", "5,020aa".
    std::string ToString() const;
    // Writes the text form into `out` (at least MaxTextLength chars) without
    // allocating; returns its length.
    int WriteTo(char* out) const noexcept;

    BigInt& Add(const BigInt& input);
    BigInt& Multiply(int input);
    BigInt& Multiply(float input);
    // Convenience for double arguments; the product is taken in float.
    BigInt& Multiply(double input) { return Multiply(static_cast<float>(input)); }
    BigInt& Devide(float devider);
    // This becomes value * input (the same groups as a copy of value then
    // Multiply(input)), reusing this buffer; value is never changed.
    BigInt& SetToProduct(const BigInt& value, float input);

    void SetupFromInt(int number);
    void SetupFromIntWithMagnitude(int number, int magnitude);
    // Restores the normalized form (carries groups of 1000 and more, drops zero top groups).
    void RecalculateValue();

    // this - input, or nothing when input is greater; this is never changed.
    std::optional<BigInt> TrySubstract(const BigInt& input) const;

    // Exact value of any unsigned 64-bit integer (configuration may hold plain numbers).
    static BigInt FromUnsigned(uint64_t number);

    static BigInt MultiplyBigInt(const BigInt& input1, float input2);
    // a + (b - a) * t with t clamped to 0..1; throws std::out_of_range when b < a.
    static BigInt Lerp(const BigInt& a, const BigInt& b, float t);

    // The magnitude name of group i: "", "K", "M", "B", "T", then "aa".."zz".
    static std::string GetAbbreviationFromMagnituteIndex(int i);
    // The magnitude of a two-character name ("aa" is 5), 0 when it is none.
    static int GetMagnituteIndexFromAbbreviation(std::string_view input);

private:
    void Reserve(uint32_t capacity);
    void Resize(uint32_t size);  // new groups are zero
    void Parse(std::string_view text);
    void TrimTop() noexcept;
    void CarryFrom(uint32_t start);
    void MultiplyGroups(float input);
    void MultiplyGroupsBelowThousand(float input);
    BigInt& AssignFromHeap(const BigInt& other);
    [[gnu::noinline]] BigInt& MultiplyPlain(int input);
    [[gnu::noinline]] BigInt& MultiplyPlain(float input);
    void MultiplyGroupsByTable(const uint64_t* table, uint32_t extra, const int32_t* src, uint32_t n);
    void ShiftUp(uint32_t groups);
    void MultiplyExact(int64_t input);
    void AppendCarry(int64_t carry);
    bool OnHeap() const noexcept { return _ints != _inline; }

    int32_t* _ints = _inline;
    uint32_t _size = 0;
    uint32_t _capacity = InlineGroups;
    int32_t _inline[InlineGroups];
};

// Stored as the text form; a JSON integer is accepted when reading.
template <class BasicJsonType>
void to_json(BasicJsonType& j, const BigInt& value) {
    char text[BigInt::MaxTextLength];
    j = typename BasicJsonType::string_t(text, static_cast<size_t>(value.WriteTo(text)));
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, BigInt& value) {
    if (j.is_string()) {
        value = BigInt(std::string_view(j.template get_ref<const typename BasicJsonType::string_t&>()));
    } else if (j.is_number_unsigned()) {
        value = BigInt::FromUnsigned(j.template get<uint64_t>());
    } else if (j.is_number_integer()) {
        const auto number = j.template get<int64_t>();
        value = number < 0 ? BigInt(std::to_string(number)) : BigInt::FromUnsigned(static_cast<uint64_t>(number));
    } else {
        throw nlohmann::json::type_error::create(302, "BigInt must be a string or an integer", &j);
    }
}

}  // namespace game
