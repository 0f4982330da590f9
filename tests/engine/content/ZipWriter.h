/*
 * Assembles a ZIP archive in two passes over shared state: Add appends a header, the name and the
 * raw data to _out and remembers the entry, and Finish copies _out and appends the central
 * directory and end record built from the remembered entries. Both passes must write matching
 * names, sizes and checksums. Finish leaves the writer unchanged, so more entries can follow it.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Builds a zip archive with stored (uncompressed) entries in memory, so that
// bundle tests make exactly the archive they need, damaged ones included.
class ZipWriter {
public:
    void Add(std::string_view name, std::string_view data) {
        // The offset is read before anything is appended, so it points at this entry's header.
        // After a first entry "a" with 3 data bytes, the next offset is 30 + 1 + 3 = 34.
        Entry e{std::string(name), std::string(data), Crc32(data), static_cast<std::uint32_t>(_out.size())};
        Put32(0x04034b50);
        Put16(20);
        Put16(0);  // flags
        Put16(0);  // stored
        Put16(0);
        Put16(0x21);  // 1980-01-01
        Put32(e.crc);
        // Stored data is not compressed, so the packed and unpacked sizes are equal.
        Put32(static_cast<std::uint32_t>(data.size()));
        Put32(static_cast<std::uint32_t>(data.size()));
        Put16(static_cast<std::uint16_t>(name.size()));
        Put16(0);
        _out.append(name);
        _out.append(data);
        _entries.push_back(std::move(e));
    }

    std::string Finish() const {
        std::string out = _out;
        const auto directoryStart = static_cast<std::uint32_t>(out.size());
        for (const auto& e : _entries) {
            Put32(out, 0x02014b50);
            Put16(out, 20);
            Put16(out, 20);
            Put16(out, 0);
            Put16(out, 0);
            Put16(out, 0);
            Put16(out, 0x21);
            Put32(out, e.crc);
            Put32(out, static_cast<std::uint32_t>(e.data.size()));
            Put32(out, static_cast<std::uint32_t>(e.data.size()));
            Put16(out, static_cast<std::uint16_t>(e.name.size()));
            Put16(out, 0);
            Put16(out, 0);
            Put16(out, 0);
            Put16(out, 0);
            Put32(out, 0);
            Put32(out, e.offset);
            out.append(e.name);
        }
        // Measured before the end record is appended, because the size covers the directory
        // entries only.
        const auto directorySize = static_cast<std::uint32_t>(out.size()) - directoryStart;
        Put32(out, 0x06054b50);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, static_cast<std::uint16_t>(_entries.size()));
        Put16(out, static_cast<std::uint16_t>(_entries.size()));
        Put32(out, directorySize);
        Put32(out, directoryStart);
        Put16(out, 0);
        return out;
    }

    static std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

private:
    struct Entry {
        std::string name;
        std::string data;
        std::uint32_t crc;
        std::uint32_t offset;
    };

    static std::uint32_t Crc32(std::string_view data) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char c : data) {
            crc ^= c;
            // The subtraction yields all ones when the low bit is set and zero otherwise, which
            // applies the polynomial without a branch.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    }
    // Writes the low byte first whatever the host's byte order: 0x1234 becomes 34 12.
    static void Put16(std::string& out, std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    }
    static void Put32(std::string& out, std::uint32_t v) {
        Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
        Put16(out, static_cast<std::uint16_t>(v >> 16));
    }
    void Put16(std::uint16_t v) { Put16(_out, v); }
    void Put32(std::uint32_t v) { Put32(_out, v); }

    std::string _out;
    std::vector<Entry> _entries;
};
