#include "game/persistence/BuildConstants.h"

#include <optional>

#include <fmt/format.h>

#ifndef PROJECT_VERSION
#error "PROJECT_VERSION must come from the build"
#endif

namespace game {

namespace {

std::optional<std::string>& CachedBuildDate() {
    static std::optional<std::string> date;
    return date;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string_view BuildConstants::Version() { return PROJECT_VERSION; }

const std::string& BuildConstants::BuildDate(const engine::Paths& paths) {
    auto& cached = CachedBuildDate();
    if (!cached) {
        std::string date = Trimmed(paths.ShippedText(BuildVariablesName).value_or(std::string()));
        cached = date.empty() ? std::string(UnknownBuildDate) : std::move(date);
    }
    return *cached;
}

std::string BuildConstants::GetFullVersionString(const engine::Paths& paths) {
    return fmt::format("v{}({})", Version(), BuildDate(paths));
}

void BuildConstants::ResetCache() { CachedBuildDate().reset(); }

}  // namespace game
