#pragma once
#include <string>
#include <string_view>

#include "engine/content/Paths.h"

namespace game {

// The version text of this build: the project version and the build date that
// the build writes into the shipped text "Configs/Dev/BuildVariables".
class BuildConstants {
public:
    static constexpr std::string_view BuildVariablesName = "Configs/Dev/BuildVariables";
    static constexpr std::string_view UnknownBuildDate = "unknownBuildDate";

    // The project version ("1.0.0").
    static std::string_view Version();

    // The build date text, read on the first call and cached for the run;
    // "unknownBuildDate" when the text is missing or empty.
    static const std::string& BuildDate(const engine::Paths& paths);

    // "v<version>(<build date>)".
    static std::string GetFullVersionString(const engine::Paths& paths);

    // Forgets the cached build date (tests with their own shipped folders).
    static void ResetCache();
};

}  // namespace game
