/*
 * Works out the game's two base folders on Linux and reads shipped texts from one of them. The
 * defaults come from environment variables, the user's account entry and the location of the
 * executable, while the second constructor takes both folders as given. ShippedText() checks a
 * name before it touches the disk, and EnsurePersistentDataFolder() is the one call here that
 * creates anything.
 */
#include "engine/content/Paths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::error_code error;
    // A folder may open as a stream on Linux, so the file type is checked first.
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // The input stream is tested, not the output one: copying an empty file sets the fail state of
    // the output stream, yet the result should be an empty text rather than none.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    // A service started without HOME still has an account entry.
    std::string buffer(16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r() returns 0 with a null result when the user has no entry, so both are checked.
    // pw_dir points into the buffer and is copied into the returned path before the buffer goes
    // away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return std::filesystem::current_path();
}

}  // namespace

Paths::Paths() : Paths(DefaultPersistentDataPath(), DefaultShippedDataPath()) {}

Paths::Paths(std::filesystem::path persistentDataPath, std::filesystem::path shippedDataPath)
    : _persistentDataPath(std::move(persistentDataPath)), _shippedDataPath(std::move(shippedDataPath)) {}

bool Paths::EnsurePersistentDataFolder() const {
    std::error_code error;
    std::filesystem::create_directories(_persistentDataPath, error);
    // An existing folder is not an error for create_directories(), so this can be called
    // repeatedly.
    if (error || !std::filesystem::is_directory(_persistentDataPath, error)) {
        Log::Error(fmt::format("Cannot create the data folder {}: {}", _persistentDataPath.string(),
                               error ? error.message() : "not a folder"));
        return false;
    }
    return true;
}

std::optional<std::string> Paths::ShippedText(std::string_view name) const {
    std::filesystem::path relative(name);
    bool unsafe = name.empty() || relative.is_absolute() || relative.has_root_name();
    // Whole path components are compared, so "a..b" is accepted, while "x/../y" is refused even
    // though it would stay inside.
    for (const auto& part : relative) unsafe = unsafe || part == "..";
    if (unsafe) {
        Log::Warning(fmt::format("Refused shipped text name outside the resources: {}", name));
        return std::nullopt;
    }
    const std::filesystem::path base = _shippedDataPath / "Resources" / relative;
    for (const char* extension : {"", ".txt", ".json"}) {
        std::filesystem::path candidate = base;
        // The extension is appended, not substituted: "names.v2" becomes "names.v2.txt". A folder
        // with the bare name is passed over, so it does not hide the file with an extension.
        candidate += extension;
        if (auto text = ReadWholeFile(candidate)) return text;
    }
    return std::nullopt;
}

std::filesystem::path Paths::DefaultPersistentDataPath() {
    // Relative values are invalid by the XDG rules and would depend on the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return std::filesystem::path(xdg) / GameFolderName;
    return HomeFolder() / ".local" / "share" / GameFolderName;
}

std::filesystem::path Paths::DefaultShippedDataPath() {
    std::error_code error;
    // This link names the running binary whatever the working folder is. The working folder is
    // used only when the link cannot be read.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path(error) / "data";
    return executable.parent_path() / "data";
}

}  // namespace engine
