#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::testing {

// A fresh folder under the system temporary folder, removed with the fixture.
// Every test that touches files starts from one, so tests never share a path.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skymerge-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
        // mkdtemp makes it private to its owner; a test that drops to an ordinary
        // user (to stop root from writing anywhere) must still reach its files.
        using std::filesystem::perms;
        std::filesystem::permissions(_path, perms::owner_all | perms::group_read | perms::group_exec |
                                                perms::others_read | perms::others_exec);
    }
    // Permissions a test took away are given back first, or the folder would stay behind.
    ~TempFolder() {
        std::error_code error;
        const auto all = std::filesystem::perms::owner_all;
        std::filesystem::permissions(_path, all, std::filesystem::perm_options::add, error);
        std::filesystem::recursive_directory_iterator it(_path, error), end;
        while (!error && it != end) {
            std::error_code ignored;
            std::filesystem::permissions(it->path(), all, std::filesystem::perm_options::add, ignored);
            it.increment(error);
        }
        error.clear();
        std::filesystem::remove_all(_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return _path / relative; }

    static void Write(const std::filesystem::path& file, std::string_view text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path _path;
};

}  // namespace engine::testing
