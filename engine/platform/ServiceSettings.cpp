#include "engine/platform/ServiceSettings.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/content/Paths.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

std::optional<nlohmann::json> ServiceSettings::Load(const Paths& paths, std::string_view fileName) {
    if (fileName.empty() || fileName.find_first_of("/\\") != std::string_view::npos || fileName == "." ||
        fileName == "..") {
        Log::Error(fmt::format("Service settings name {} is not a plain file name.", fileName));
        return std::nullopt;
    }
    for (const auto& root : {paths.PersistentDataPath(), paths.ShippedDataPath()}) {
        if (root.empty()) continue;
        const auto file = root / FolderName / fileName;
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        auto doc = JsonText::Parse(text.str());
        if (!in || !doc || !doc->is_object()) {
            // A broken override must not silently fall through to the shipped values.
            Log::Error(fmt::format("Service settings file {} is damaged; its service stays unconfigured.", file.string()));
            return std::nullopt;
        }
        return std::move(*doc);
    }
    return std::nullopt;
}

}  // namespace engine
