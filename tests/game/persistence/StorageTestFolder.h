/*
 * Gives a storage test its own directory under the system temp path, with static helpers that
 * write and read whole files. The constructor leaves an empty directory, and the destructor
 * deletes it even if a test took permissions away.
 */
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace game::storagetest {

// A fresh folder per test, removed (permissions restored first) at the end.
class StorageTestFolder {
public:
    // The process id keeps parallel test runs apart, and the counter keeps folders within one
    // process apart.
    StorageTestFolder()
        : _root(std::filesystem::temp_directory_path() /
                ("skymerge-storage-" + std::to_string(::getpid()) + "-" + std::to_string(Next()))) {
        // Process ids are reused, so a leftover folder of the same name is emptied first.
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
    }
    ~StorageTestFolder() {
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(_root, ec))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::permissions(_root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        // Deleting an entry needs write permission on its parent directory, so this follows the
        // permission changes.
        std::filesystem::remove_all(_root, ec);
    }
    StorageTestFolder(const StorageTestFolder&) = delete;
    StorageTestFolder& operator=(const StorageTestFolder&) = delete;

    const std::filesystem::path& Root() const { return _root; }
    std::filesystem::path operator/(const std::string& relative) const { return _root / relative; }

    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    static int Next() {
        static std::atomic<int> next{0};
        return next++;
    }
    std::filesystem::path _root;
};

}  // namespace game::storagetest
