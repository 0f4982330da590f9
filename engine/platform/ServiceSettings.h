#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Paths;

// Settings of outside services (ad unit, mail account, store addresses) live in
// "settings/<file>" of the shipped data folder, changed key by key by the same
// file in the persistent data folder, never in the source. Messages name the file, never a value: several
// values are secrets.
class ServiceSettings {
public:
    static constexpr std::string_view FolderName = "settings";

    // The shipped file's JSON object with every key of the data folder's file
    // over it (either may be missing); none when neither exists, or when one
    // of them is damaged (logged, and `damaged` set, so that callers do not
    // also report the settings as missing). `fileName` is a bare name
    // ("mail.json"); anything with a path in it is refused.
    static std::optional<nlohmann::json> Load(const Paths& paths, std::string_view fileName, bool* damaged = nullptr);
};

}  // namespace engine
