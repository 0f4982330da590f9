#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/DateTimeOffset.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/JsonOptional.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/BigInt.h"

// Reading helpers shared by the save records. A stored file may come from any
// older build, so a key that is missing (or null where the field cannot hold
// null) keeps the value the record has when it is created empty.
//
// One value the reader cannot take must not cost the player the rest of the
// file, so reading goes field by field: a value of the wrong kind leaves its
// field empty (an amount reads "0", a time the minimum) with one error that
// names its path in the document; a list element that cannot be read, or
// whose identity (its world, its tutorial step) is not one this build knows,
// is dropped with an error. ReadTrail counts these for the save manager.
namespace game::savejson {

// Where the reader stands in the document and how many values it could not
// take. One per thread; a read starts it afresh with Begin().
class ReadTrail {
public:
    static ReadTrail& Current() {
        thread_local ReadTrail trail;
        return trail;
    }
    // Starts a read of a whole document.
    void Begin() {
        _path.clear();
        _problems = 0;
    }
    int Problems() const { return _problems; }

    // The path of the value being read, for example
    // "GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList[0].Money".
    std::string Path() const {
        std::string path;
        for (const auto& part : _path) {
            if (!path.empty() && part.front() != '[') path += '.';
            path += part;
        }
        return path;
    }
    void Unreadable(const std::string& what, const std::string& why) {
        ++_problems;
        // A 10 MB value must not become a 10 MB log line.
        engine::Log::Error("Save file value \"" + Path() + "\" could not be read (" +
                           engine::JsonText::Excerpt(why, 200) + "); " + what + ".");
    }
    void SkippedNull() {
        ++_problems;
        engine::Log::Warning("Save file entry \"" + Path() + "\" is null; it is skipped.");
    }

    // Enters one key or list index for the lifetime of the step.
    class Step {
    public:
        Step(std::string part) : _trail(Current()) { _trail._path.push_back(std::move(part)); }
        ~Step() { _trail._path.pop_back(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        ReadTrail& _trail;
    };

private:
    std::vector<std::string> _path;
    int _problems = 0;
};

// Thrown by ReadIdentity: the element it belongs to cannot be kept.
struct UnknownIdentity : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Records whose null elements in a list are skipped rather than read as an
// empty record (a null world entry would pass for a blank Dragons world).
template <class T>
struct SkipNullInLists : std::false_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Whole numbers are read strictly. The library's own conversion wraps values
// outside int (5000000000 hard currency would read as 705032704) and casts
// floats without a range check, which is undefined for 1e30; both are damage
// here, like a value of the wrong kind. A float without a fraction (3.0) is
// still the number it spells.
template <class BasicJsonType>
int ReadInt(const BasicJsonType& j) {
    if (!j.is_number()) {
        throw nlohmann::json::type_error::create(302, std::string("type must be number, but is ") + j.type_name(),
                                                 &j);
    }
    if (const auto value = engine::JsonNumber::ToInt(j)) return *value;
    throw nlohmann::json::out_of_range::create(
        406, "number " + engine::JsonText::Excerpt(j.dump()) + " is not a whole number of int range", &j);
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class BasicJsonType>
void RequireArray(const BasicJsonType& j) {
    if (!j.is_array()) {
        throw nlohmann::json::type_error::create(302, std::string("type must be array, but is ") + j.type_name(), &j);
    }
}

template <class BasicJsonType, class T>
void ReadValue(const BasicJsonType& j, T& field);

// A record element that cannot be read is dropped; a plain value (an amount,
// a time) keeps its place with its empty value, because its index means
// something (the price of a level, one lucky-wheel attempt).
template <class BasicJsonType, class T>
void ReadList(const BasicJsonType& j, std::vector<T>& field) {
    RequireArray(j);
    std::vector<T> values;
    values.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        ReadTrail::Step step("[" + std::to_string(i) + "]");
        const auto& element = j[i];
        if constexpr (SkipNullInLists<T>::value) {
            if (element.is_null()) {
                ReadTrail::Current().SkippedNull();
                continue;
            }
        }
        try {
            T value{};
            ReadValue(element, value);
            values.push_back(std::move(value));
        } catch (const std::exception& e) {
            if constexpr (std::is_class_v<T> && !std::is_same_v<T, BigInt> &&
                          !std::is_same_v<T, engine::DateTimeOffset>) {
                ReadTrail::Current().Unreadable("the entry is dropped", e.what());
            } else {
                ReadTrail::Current().Unreadable("it reads as its empty value", e.what());
                values.emplace_back();
            }
        }
    }
    field = std::move(values);
}

template <class BasicJsonType, class T>
void ReadValue(const BasicJsonType& j, T& field) {
    if constexpr (std::is_same_v<T, int>) {
        field = ReadInt(j);
    } else if constexpr (std::is_same_v<T, std::set<int>>) {
        RequireArray(j);
        std::set<int> values;
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                values.insert(ReadInt(j[i]));
            } catch (const std::exception& e) {
                ReadTrail::Step step("[" + std::to_string(i) + "]");
                ReadTrail::Current().Unreadable("it is dropped", e.what());
            }
        }
        field = std::move(values);
    } else if constexpr (IsVector<T>::value) {
        ReadList(j, field);
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type value = field.value_or(typename T::value_type{});
        ReadValue(j, value);
        field = std::move(value);
    } else if constexpr (std::is_enum_v<T>) {
        // A number is kept even when no value has that name (a newer build may
        // have written it), but it must be a number the enumeration can hold:
        // 4294967296 must not come back as 0, the first world.
        if (j.is_number()) field = static_cast<T>(static_cast<std::underlying_type_t<T>>(ReadInt(j)));
        else j.get_to(field);
    } else {
        j.get_to(field);
    }
}

// Reads one field. `field` holds its empty value when this is called (the
// records start from their empty form), and keeps it when the value cannot be
// taken; only an amount left null would later read as nothing at all, so it
// reads "0" like an unreadable amount text.
template <class BasicJsonType, class T>
void Read(const BasicJsonType& j, std::string_view key, T& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_null()) {
        if constexpr (IsOptional<T>::value) field.reset();
        return;
    }
    ReadTrail::Step step{std::string(key)};
    T value = field;
    try {
        ReadValue(*it, value);
    } catch (const std::exception& e) {
        ReadTrail::Current().Unreadable("it reads as its empty value", e.what());
        if constexpr (std::is_same_v<T, std::optional<BigInt>>) field = BigInt(0);
        return;
    }
    field = std::move(value);
}

// Reads the field that says what an element is (its world, its tutorial
// step). A value that is missing keeps the empty one; a value this build
// cannot take, or a number without a name, makes the whole element unusable.
template <class BasicJsonType, class T>
void ReadIdentity(const BasicJsonType& j, std::string_view key, T& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        ReadValue(*it, field);
    } catch (const std::exception& e) {
        throw UnknownIdentity(std::string(key) + ": " + e.what());
    }
    if (EnumName(field).empty())
        throw UnknownIdentity(std::string(key) + ": no such value: " + engine::JsonText::Excerpt(it->dump()));
}

// A nested record must be an object; null reads as the empty record (a list
// element written as null by an old build).
template <class BasicJsonType>
bool BeginRecord(const BasicJsonType& j, std::string_view recordName) {
    if (j.is_null()) return false;
    if (!j.is_object()) {
        throw nlohmann::json::type_error::create(
            302, "expected an object for " + std::string(recordName) + ", got " + j.type_name(), &j);
    }
    return true;
}

}  // namespace game::savejson
