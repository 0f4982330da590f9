/*
 * Builds the version text from a project version fixed at compile time and a build date that is
 * read from shipped content on first use and then cached in the object.
 */
#include "game/persistence/BuildConstants.h"

#include <fmt/format.h>

#ifndef PROJECT_VERSION
#error "PROJECT_VERSION must come from the build"
#endif

namespace game {

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string_view BuildConstants::Version() { return PROJECT_VERSION; }

const std::string& BuildConstants::BuildDate() const {
    if (!_buildDate) {
        // A missing text turns into an empty string here, so missing, empty and whitespace-only
        // texts all end in the same fallback below.
        std::string date = Trimmed(_paths.ShippedText(BuildVariablesName).value_or(std::string()));
        _buildDate = date.empty() ? std::string(UnknownBuildDate) : std::move(date);
    }
    return *_buildDate;
}

std::string BuildConstants::GetFullVersionString() const { return fmt::format("v{}({})", Version(), BuildDate()); }

}  // namespace game
