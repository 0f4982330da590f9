/*
 * Runs the POSIX file system against a real temporary folder. One test puts a symbolic link where
 * the file to write should be; the other walks the order open, write, sync file, close, rename,
 * sync folder, then reads the result back under its final name.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/PosixFileSystem.h"
#include "engine/testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::TempFolder;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PosixFileSystem, OpeningALinkForWritingFailsAndLeavesItsTargetAlone) {
    TempFolder folder;
    const auto target = folder.Path() / "target.txt";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the link is opened.
    std::ofstream(target) << "keep me";
    const auto link = folder.Path() / "SaveFile.bintmp";
    fs::create_symlink(target, link);
    engine::PosixFileSystem fileSystem;

    engine::IFileSystem::Handle handle = -1;
    const auto error = fileSystem.OpenForWrite(link, handle);

    EXPECT_EQ(error, std::errc::too_many_symbolic_link_levels);
    EXPECT_EQ(Read(target), "keep me");
    std::error_code kindError;
    EXPECT_EQ(fileSystem.Kind(link, kindError), engine::IFileSystem::EntryKind::Other) << "a link is not taken for a file";
}

TEST(PosixFileSystem, WritesSyncsAndRenamesAFile) {
    TempFolder folder;
    engine::PosixFileSystem fileSystem;
    const auto tmp = folder.Path() / "a.tmp";
    engine::IFileSystem::Handle handle = -1;
    // The calls return a value that is true on failure, so EXPECT_FALSE means success. ASSERT
    // stops here because the next calls need an open handle.
    ASSERT_FALSE(fileSystem.OpenForWrite(tmp, handle));
    EXPECT_FALSE(fileSystem.Write(handle, "text"));
    EXPECT_FALSE(fileSystem.SyncFile(handle));
    EXPECT_FALSE(fileSystem.Close(handle));
    EXPECT_FALSE(fileSystem.Rename(tmp, folder.Path() / "a"));
    EXPECT_FALSE(fileSystem.SyncFolder(folder.Path()));
    std::string text;
    EXPECT_FALSE(fileSystem.ReadFile(folder.Path() / "a", text));
    EXPECT_EQ(text, "text");
    std::error_code error;
    EXPECT_EQ(fileSystem.Kind(folder.Path() / "a", error), engine::IFileSystem::EntryKind::File);
    EXPECT_EQ(fileSystem.Kind(folder.Path() / "missing", error), engine::IFileSystem::EntryKind::Missing);
    EXPECT_EQ(fileSystem.Kind(folder.Path(), error), engine::IFileSystem::EntryKind::Folder);
    EXPECT_TRUE(fileSystem.ReadFile(folder.Path() / "missing", text));
    // "a" is copied onto itself, so the destination already exists and the call must report an
    // error.
    EXPECT_TRUE(fileSystem.Copy(folder.Path() / "a", folder.Path() / "a")) << "a copy never replaces a file";
}

}  // namespace
