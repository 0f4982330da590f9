#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/IFileSystem.h"

namespace engine {

// Whole-file replacement that a crash cannot leave half-written: a temporary
// file beside the target, flushed, renamed over it, then the folder flushed so
// that the rename itself survives a power loss. Folders that do not exist yet
// are made, and each one's own entry is flushed too, or the file could vanish
// with its folder.
class AtomicFile {
public:
    struct Outcome {
        // The step that failed ("writing the temporary file"); null when the text is in place.
        const char* failedStep = nullptr;
        std::error_code error;
        // The text is in place, but the folder could not be flushed: a power cut may still undo the rename.
        std::error_code folderSyncError;

        bool Written() const { return failedStep == nullptr; }
        // "<step> failed: <reason>".
        std::string Describe() const;
    };

    // On failure the old file is untouched and the temporary file removed.
    static Outcome Write(IFileSystem& fileSystem, const std::filesystem::path& file,
                         const std::filesystem::path& temporary, std::string_view data);
    // The same with "<file>.tmp"; false with `failure` describing why.
    static bool Write(IFileSystem& fileSystem, const std::filesystem::path& file, std::string_view data,
                      std::string& failure);
};

}  // namespace engine
