#pragma once

#include "tools/contentc/ContactSheet.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tools {

struct BuildInputs {
    std::filesystem::path contentDir;  // content/ of the repository
    std::filesystem::path fontDir;     // where DejaVuSans.ttf and DejaVuSans-Bold.ttf live
};

// Renders and caches audio clips by name; worlds share clips of the same name.
class ClipCache {
public:
    explicit ClipCache(const std::filesystem::path& soundsDir);
    // The WAV bytes of a clip, or empty when no recipe has that name.
    std::string Get(const std::string& name);
    bool Has(const std::string& name) const;

private:
    std::map<std::string, std::string> _clips;
    std::mutex _mutex;
    nlohmann::json _effects;
    nlohmann::json _music;
};

// Builds one world's bundle: configuration texts, creature skeletons and fliers,
// interface atlases, audio clips, fonts and localization, indexed by bundle.json.
class BundleBuilder {
public:
    struct Output {
        std::string archive;  // zip bytes
        ContactSheet sheet{150, 10};
        std::vector<std::string> warnings;
    };

    // `world` is a folder of content/: "dragons", "monsters", "babydragons".
    static Output Build(const BuildInputs& inputs, const std::string& world, ClipCache& clips, bool withSheet);
    static std::string BundleName(const std::string& world) { return "maincontent_" + world; }
};

}  // namespace tools
