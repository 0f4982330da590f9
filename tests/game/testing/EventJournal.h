#pragma once
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "game/core/BigInt.h"
#include "game/economy/IGameItemInfo.h"

namespace game::testing {

// One ordered record of what happened, for asserting order across events and
// test doubles. Watch(event, "money") writes "money 950" on every raise: the
// name, then each argument (numbers as fmt prints them, bools as true/false,
// big numbers in their text form, creatures by level). Doubles write their
// own lines with Note(). Subscriptions end with the journal.
class EventJournal {
public:
    template <class... Args>
    void Watch(engine::Event<Args...>& event, std::string name) {
        _subscriptions.push_back(event.Subscribe([this, name = std::move(name)](Args... args) {
            std::string line = name;
            ((line += ' ', line += Describe(args)), ...);
            Note(std::move(line));
        }));
    }

    void Note(std::string line) { _lines.push_back(std::move(line)); }
    void Clear() { _lines.clear(); }

    // Mutable, so that doubles written against a plain line list can write into it.
    std::vector<std::string>& Lines() { return _lines; }
    const std::vector<std::string>& Lines() const { return _lines; }

    static std::string Describe(const BigInt& value) { return value.ToString(); }
    static std::string Describe(const IGameItemInfo& item) { return std::to_string(item.GetLevel()); }
    static std::string Describe(const std::string& text) { return text; }
    template <class T>
        requires std::is_arithmetic_v<T>
    static std::string Describe(T value) {
        return fmt::format("{}", value);
    }

private:
    std::vector<std::string> _lines;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::testing
