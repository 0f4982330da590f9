/*
 * Keeps one process-wide set of faults, built on first use, which Set replaces whole and Clear
 * returns to defaults.
 */
#include "game/persistence/FileSystemHooks.h"

namespace game {

FileSystemHooks::Faults& FileSystemHooks::Storage() {
    static Faults faults;
    return faults;
}

const FileSystemHooks::Faults& FileSystemHooks::Current() { return Storage(); }
void FileSystemHooks::Set(const Faults& faults) { Storage() = faults; }
void FileSystemHooks::Clear() { Storage() = Faults{}; }

}  // namespace game
