/*
 * Supplies config texts from memory for tests that need no files, and the path of the fixtures
 * folder for those that do.
 */
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/IConfigTextSource.h"

namespace game::configtest {

// Texts held in memory; a name that was never put is missing.
class MemoryTextSource final : public IConfigTextSource {
public:
    // Putting a name again replaces its text; the returned reference allows chained calls.
    MemoryTextSource& Put(std::string name, std::string text) {
        _texts[std::move(name)] = std::move(text);
        return *this;
    }
    std::optional<std::string> GetTextAsset(std::string_view name) const override {
        // The map is keyed by std::string, so the view is copied for the lookup.
        const auto it = _texts.find(std::string(name));
        if (it == _texts.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, std::string> _texts;
};

inline std::string FixtureFolder() { return std::string(TEST_SOURCE_DIR) + "/fixtures"; }

}  // namespace game::configtest
