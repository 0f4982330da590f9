#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Writes a zip archive of stored entries. Every entry gets the same fixed
// time stamp, so the same entries in the same order always give the same bytes.
class ZipWriter {
public:
    void Add(std::string_view path, std::string_view data);
    bool Contains(std::string_view path) const;
    std::string Finish() const;
    size_t EntryCount() const { return _entries.size(); }

    static uint32_t Crc32(std::string_view data);

private:
    struct Entry {
        std::string path;
        std::string data;
        uint32_t crc;
    };
    std::vector<Entry> _entries;
};

}  // namespace tools
