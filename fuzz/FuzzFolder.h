#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The scratch folder of one fuzzing process, for the readers that take their
// input from a file: each input is written where the game would find it, so
// the reader runs exactly as at a start of the game. Emptied before every input
// and removed when the process ends.
class FuzzFolder {
public:
    // The empty folder for the next input.
    static std::filesystem::path Fresh() {
        const auto& root = Root();
        std::error_code error;
        std::filesystem::remove_all(root, error);
        std::filesystem::create_directories(root, error);
        return root;
    }

    static void Write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    static std::size_t FileCount(const std::filesystem::path& folder) {
        std::size_t count = 0;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error)) ++count;
        }
        return count;
    }

private:
    static const std::filesystem::path& Root() {
        static const std::filesystem::path root = [] {
            auto path = std::filesystem::temp_directory_path() / ("skymerge-fuzz-" + std::to_string(::getpid()));
            std::atexit([] {
                std::error_code error;
                std::filesystem::remove_all(Root(), error);
            });
            return path;
        }();
        return root;
    }
};

// A broken promise of a reader: libFuzzer reports it as a crash with this input.
#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition)) __builtin_trap(); \
    } while (false)
