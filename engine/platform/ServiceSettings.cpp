/*
 * Reads a settings file from up to two folders and merges them into one JSON object, later keys
 * winning.
 */
#include "engine/platform/ServiceSettings.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/content/Paths.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

std::optional<nlohmann::json> ServiceSettings::Load(const Paths& paths, std::string_view fileName, bool* damaged) {
    if (damaged) *damaged = false;
    // Refused before any path is built, so a name cannot lead out of the settings folder.
    // `damaged` stays false in this case.
    if (fileName.empty() || fileName.find_first_of("/\\") != std::string_view::npos || fileName == "." ||
        fileName == "..") {
        Log::Error(fmt::format("Service settings name {} is not a plain file name.", fileName));
        return std::nullopt;
    }
    std::optional<nlohmann::json> merged;
    // The shipped file first; the data folder's file then changes the keys it names.
    for (const auto& root : {paths.ShippedDataPath(), paths.PersistentDataPath()}) {
        if (root.empty()) continue;
        const auto file = root / FolderName / fileName;
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        auto doc = JsonText::Parse(text.str());
        // The stream test catches a file that exists but could not be opened.
        if (!in || !doc || !doc->is_object()) {
            // A broken override must not silently fall through to the shipped values.
            Log::Error(fmt::format("Service settings file {} is damaged; its service stays unconfigured.", file.string()));
            if (damaged) *damaged = true;
            return std::nullopt;
        }
        if (!merged) merged = nlohmann::json::object();
        // The merge is shallow: host "a", port 465 overlaid with port 587 gives host "a", port
        // 587, but a nested object is replaced whole.
        for (auto& [key, value] : doc->items()) (*merged)[key] = value;
    }
    return merged;
}

}  // namespace engine
