/*
 * Replaces a whole file by way of a temporary one, so that the old content stays until the new is
 * on disk. Write first makes the missing folders, then writes, syncs and closes the temporary
 * file, renames it over the target and syncs the folder. That order matters: a rename before the
 * sync could put a name on data that a power cut then loses. The first failing step ends the
 * sequence and is named in the Outcome.
 */
#include "engine/core/AtomicFile.h"

#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Makes the folders of `folder` that are missing and flushes the parent of
// each one, outermost first.
std::error_code MakeFolders(IFileSystem& fileSystem, const fs::path& folder) {
    std::vector<fs::path> missing;
    // Climbs from the innermost folder until something exists. With only "a" present, "a/b/c"
    // collects "a/b/c" and then "a/b", which is why the loops below run in reverse.
    for (fs::path f = folder; !f.empty(); f = f.parent_path()) {
        std::error_code error;
        const auto kind = fileSystem.Kind(f, error);
        if (kind == IFileSystem::EntryKind::File) return std::make_error_code(std::errc::not_a_directory);
        if (kind != IFileSystem::EntryKind::Missing) break;
        missing.push_back(f);
        // The parent of a root path is the root itself, so without this check the climb would not
        // end.
        if (f == f.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (auto error = fileSystem.CreateFolder(*it)) return error;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // A one-part relative path such as "saves" has an empty parent, which stands for the
        // current folder.
        const fs::path parent = it->parent_path();
        fileSystem.SyncFolder(parent.empty() ? fs::path(".") : parent);
    }
    return {};
}

}  // namespace

std::string AtomicFile::Outcome::Describe() const {
    return failedStep ? std::string(failedStep) + " failed: " + error.message() : std::string();
}

AtomicFile::Outcome AtomicFile::Write(IFileSystem& fileSystem, const fs::path& file, const fs::path& temporary,
                                      std::string_view data) {
    Outcome outcome;
    const auto fail = [&](const char* step, std::error_code error) {
        outcome.failedStep = step;
        outcome.error = error;
        return outcome;
    };
    const fs::path folder = file.parent_path();
    if (!folder.empty()) {
        if (auto error = MakeFolders(fileSystem, folder)) return fail("creating the folder", error);
    }

    // A stale temporary file goes first: if it is a link, removing it removes
    // the link, and the new file is made in its place.
    fileSystem.Remove(temporary);
    IFileSystem::Handle handle = -1;
    if (auto error = fileSystem.OpenForWrite(temporary, handle)) return fail("opening the temporary file", error);
    const char* step = nullptr;
    std::error_code error = fileSystem.Write(handle, data);
    // Sync is skipped after a failed write, but the handle is closed in either case, and a close
    // error counts only if nothing failed before it.
    if (error) step = "writing the temporary file";
    else if ((error = fileSystem.SyncFile(handle))) step = "syncing the temporary file";
    // A failed close can mean the data never reached the disk.
    if (auto closeError = fileSystem.Close(handle); closeError && !step) {
        step = "closing the temporary file";
        error = closeError;
    }
    if (!step && (error = fileSystem.Rename(temporary, file))) step = "replacing the file";
    if (step) {
        fileSystem.Remove(temporary);
        return fail(step, error);
    }
    // Kept apart from the error, because the new content is already in place and Written() stays
    // true.
    outcome.folderSyncError = fileSystem.SyncFolder(folder.empty() ? fs::path(".") : folder);
    return outcome;
}

bool AtomicFile::Write(IFileSystem& fileSystem, const fs::path& file, std::string_view data, std::string& failure) {
    fs::path temporary = file;
    // Appends to the name without a separator: "save.json" becomes "save.json.tmp" in the same
    // folder.
    temporary += ".tmp";
    const auto outcome = Write(fileSystem, file, temporary, data);
    if (!outcome.Written()) failure = outcome.Describe();
    return outcome.Written();
}

}  // namespace engine
