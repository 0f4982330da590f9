#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/Paths.h"

namespace game {

// The version text of this build: the project version and the build date that
// the build writes into the shipped text "Configs/Dev/BuildVariables" of the
// shipped content it is given.
class BuildConstants {
public:
    static constexpr std::string_view BuildVariablesName = "Configs/Dev/BuildVariables";
    static constexpr std::string_view UnknownBuildDate = "unknownBuildDate";

    explicit BuildConstants(const engine::Paths& paths) : _paths(paths) {}

    // The project version ("1.0.0").
    static std::string_view Version();

    // The build date text, read on the first call and kept by this object;
    // "unknownBuildDate" when the text is missing or empty.
    const std::string& BuildDate() const;

    // "v<version>(<build date>)".
    std::string GetFullVersionString() const;

private:
    const engine::Paths& _paths;
    mutable std::optional<std::string> _buildDate;
};

}  // namespace game
