#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the game keeps its files: the persistent data folder (saves, settings,
// logs; writable) and the shipped data folder (bundles and texts; read-only).
// An object handed to whoever needs files, so tests point it at temporary
// folders; the app overrides both from its command line.
class Paths {
public:
    static constexpr std::string_view GameFolderName = "skymerge";

    // Defaults: DefaultPersistentDataPath() and DefaultShippedDataPath().
    Paths();
    Paths(std::filesystem::path persistentDataPath, std::filesystem::path shippedDataPath);

    const std::filesystem::path& PersistentDataPath() const { return _persistentDataPath; }
    const std::filesystem::path& ShippedDataPath() const { return _shippedDataPath; }
    void SetPersistentDataPath(std::filesystem::path path) { _persistentDataPath = std::move(path); }
    void SetShippedDataPath(std::filesystem::path path) { _shippedDataPath = std::move(path); }

    // Creates the persistent data folder if needed; false (and a logged error) when that fails.
    bool EnsurePersistentDataFolder() const;

    // The text of the shipped text `name` ("avatars/nicknames"): the file
    // "Resources/<name>", else "Resources/<name>.txt", else "Resources/<name>.json"
    // of the shipped data folder; none when there is none or it cannot be read.
    // Names that would leave the Resources folder (absolute, "..") give none.
    std::optional<std::string> ShippedText(std::string_view name) const;

    // $XDG_DATA_HOME/skymerge when that variable holds an absolute path, else
    // $HOME/.local/share/skymerge.
    static std::filesystem::path DefaultPersistentDataPath();
    // "data" beside the running executable.
    static std::filesystem::path DefaultShippedDataPath();

private:
    std::filesystem::path _persistentDataPath;
    std::filesystem::path _shippedDataPath;
};

}  // namespace engine
