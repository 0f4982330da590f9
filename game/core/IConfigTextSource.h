#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Where the configuration texts come from: the current world's content bundle
// in the game, a folder in tests and tools.
class IConfigTextSource {
public:
    virtual ~IConfigTextSource() = default;
    // The text asset `name` ("Balance.json"), or none when there is no such text.
    virtual std::optional<std::string> GetTextAsset(std::string_view name) const = 0;
};

}  // namespace game
