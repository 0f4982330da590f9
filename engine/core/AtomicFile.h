#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Whole-file replacement that a crash cannot leave half-written: a temporary
// file beside the target, flushed, renamed over it, then the folder flushed so
// that the rename itself survives a power loss.
class AtomicFile {
public:
    // False with `failure` describing why; the old file is then untouched.
    static bool Write(const std::filesystem::path& file, std::string_view data, std::string& failure);
};

}  // namespace engine
