#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

// Numbers read strictly from damaged-or-not files. The JSON library's own
// conversions wrap whole numbers outside int (4294967321 reads as 25) and cast
// floats to int without a range check (4e61 is undefined behaviour), so every
// reader that turns a JSON number into a field goes through here and treats
// none as a bad value.
class JsonNumber {
public:
    // Whether the number can be held by a field of type T: for a whole-number
    // type, a whole number in its range (a float without a fraction, 3.0, is
    // the number it spells); for a float type, a finite value in its range.
    template <class T, class Json>
    static bool Fits(const Json& j) {
        using Limits = std::numeric_limits<T>;
        if constexpr (std::is_integral_v<T>) {
            if (j.is_number_unsigned()) return j.template get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
            if (j.is_number_integer()) {
                const auto value = j.template get<std::int64_t>();
                return (std::is_signed_v<T> || value >= 0) &&
                       value >= static_cast<std::int64_t>(Limits::min()) &&
                       static_cast<std::uint64_t>(value < 0 ? 0 : value) <= static_cast<std::uint64_t>(Limits::max());
            }
            if (j.is_number_float()) {
                const auto value = j.template get<double>();
                return std::isfinite(value) && std::trunc(value) == value &&
                       value >= static_cast<double>(Limits::min()) && value <= static_cast<double>(Limits::max());
            }
            return false;
        } else {
            if (!j.is_number()) return false;
            const auto value = j.template get<double>();
            return std::isfinite(value) && std::fabs(value) <= static_cast<double>(Limits::max());
        }
    }

    // A whole number of int range; a float without a fraction (3.0) is the number it spells.
    template <class Json>
    static std::optional<int> ToInt(const Json& j) {
        if (!Fits<int>(j)) return std::nullopt;
        return j.is_number_float() ? static_cast<int>(j.template get<double>()) : j.template get<int>();
    }

    // A whole number of any size, brought into int range (10000000000 reads as the int maximum): for values
    // that are clamped to a range anyway, where the number's direction still means something.
    template <class Json>
    static std::optional<int> ToSaturatedInt(const Json& j) {
        constexpr auto min = std::numeric_limits<int>::min();
        constexpr auto max = std::numeric_limits<int>::max();
        if (j.is_number_unsigned()) {
            const auto value = j.template get<std::uint64_t>();
            return value > static_cast<std::uint64_t>(max) ? max : static_cast<int>(value);
        }
        if (j.is_number_integer()) {
            const auto value = j.template get<std::int64_t>();
            return value > max ? max : value < min ? min : static_cast<int>(value);
        }
        if (j.is_number_float()) {
            const auto value = j.template get<double>();
            if (!std::isfinite(value) || std::trunc(value) != value) return std::nullopt;
            return value > max ? max : value < min ? min : static_cast<int>(value);
        }
        return std::nullopt;
    }

    // Any number that is finite as a float (1e39 is not).
    template <class Json>
    static std::optional<float> ToFloat(const Json& j) {
        if (!Fits<float>(j)) return std::nullopt;
        return static_cast<float>(j.template get<double>());
    }
};

}  // namespace engine
