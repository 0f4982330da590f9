#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Paths;

// Settings of outside services (ad unit, mail account, store addresses) live in
// "settings/<file>" of the persistent data folder, else of the shipped data
// folder, never in the source. Messages name the file, never a value: several
// values are secrets.
class ServiceSettings {
public:
    static constexpr std::string_view FolderName = "settings";

    // The JSON object of the first of the two files that exists; none (logged
    // when a file exists but is damaged) otherwise. `fileName` is a bare name
    // ("mail.json"); anything with a path in it is refused.
    static std::optional<nlohmann::json> Load(const Paths& paths, std::string_view fileName);
};

}  // namespace engine
