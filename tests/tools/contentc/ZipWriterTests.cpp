/*
 * Checks ZipWriter from the outside: its checksum against a known value, its finished archives by
 * mounting them and reading the entries back, its refusal of bad or repeated paths, and its
 * byte-for-byte repeatability.
 */
#include "tests/tools/contentc/ArchiveReader.h"
#include "tools/contentc/ZipWriter.h"

#include <gtest/gtest.h>

#include <stdexcept>

using tools::ZipWriter;

TEST(ZipWriterTests, Crc32MatchesTheStandardCheckValue) {
    EXPECT_EQ(ZipWriter::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(ZipWriter::Crc32(""), 0u);
}

TEST(ZipWriterTests, EntriesReadBackThroughPhysFs) {
    struct Case {
        std::string path, data;
    };
    // The binary entry passes its length of 10 explicitly, because a plain literal would end at
    // the first zero byte.
    const std::vector<Case> cases = {
        {"bundle.json", "{\"name\":\"x\"}"},
        {"empty.txt", ""},
        {"atlases/deep/page_0.png", std::string("\x89PNG\0\r\n\x1a\0\xff", 10)},
        {"loc/English.json", "{\"k\":\"caf\xc3\xa9\"}"},
        {"audio/big.wav", std::string(300000, '\x7f')},
    };
    ZipWriter zip;
    for (const auto& c : cases) zip.Add(c.path, c.data);
    ArchiveReader reader(zip.Finish(), "/ziptest");
    ASSERT_TRUE(reader.Mounted());
    for (const auto& c : cases) {
        const auto got = reader.Read(c.path);
        // ASSERT leaves the test before an entry that was not found is dereferenced.
        ASSERT_TRUE(got.has_value()) << c.path;
        EXPECT_EQ(*got, c.data) << c.path;
    }
    EXPECT_FALSE(reader.Read("missing.txt").has_value());
}

TEST(ZipWriterTests, RejectsPathsThatCouldEscapeOrCollide) {
    for (const std::string path : {"", "/etc/passwd", "../up.txt", "a/../../b"}) {
        ZipWriter zip;
        EXPECT_THROW(zip.Add(path, "x"), std::invalid_argument) << path;
    }
    ZipWriter zip;
    zip.Add("a.txt", "1");
    EXPECT_THROW(zip.Add("a.txt", "2"), std::invalid_argument);
    // The refused duplicate must not be counted: one accepted entry, so 1.
    EXPECT_EQ(zip.EntryCount(), 1u);
}

TEST(ZipWriterTests, SameEntriesGiveTheSameBytes) {
    auto make = [] {
        ZipWriter zip;
        zip.Add("b.txt", "bee");
        zip.Add("a/c.bin", std::string(1000, 'c'));
        return zip.Finish();
    };
    // Two separate writers must agree, so the bytes may depend on the entries alone.
    EXPECT_EQ(make(), make());
}
