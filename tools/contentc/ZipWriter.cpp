/*
 * Builds a zip archive in memory. Each entry is checked, copied and checksummed when it is added;
 * finishing then lays out a header and the data for each entry, a central directory that points
 * back at those headers, and an end record. Finishing only reads the entries, so it can be called
 * again, also after more have been added.
 */
#include "tools/contentc/ZipWriter.h"

#include <array>
#include <stdexcept>

namespace tools {
namespace {

// 1980-01-01 00:00:00 in DOS format: the earliest date a zip can hold.
constexpr uint16_t kDosTime = 0;
// The year since 1980 sits from bit 9, the month from bit 5 and the day in the low five bits.
// Month and day count from 1, so the value is 33, not 0.
constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}

// Shifting puts the low byte first on any host: 0x04034b50 goes out as 50 4b 03 04.
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

}  // namespace

// The table is built once, on the first call, and that initialisation is thread-safe. Empty data
// gives 0, because the start value and the final flip cancel out.
uint32_t ZipWriter::Crc32(std::string_view data) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) c = table[(c ^ b) & 0xff] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void ZipWriter::Add(std::string_view path, std::string_view data) {
    // The search is for the two dots anywhere, so a name like "a..b" is refused as well as a
    // parent folder step.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos)
        throw std::invalid_argument("bad archive path: " + std::string(path));
    if (Contains(path)) throw std::invalid_argument("duplicate archive path: " + std::string(path));
    // Without zip64 an archive must stay below 4 GiB; content is far smaller.
    if (_entries.size() >= 0xFFFF) throw std::length_error("too many archive entries");
    if (data.size() >= 0xFFFFFFFFu) throw std::invalid_argument("entry too large: " + std::string(path));
    _entries.push_back({std::string(path), std::string(data), Crc32(data)});
}

bool ZipWriter::Contains(std::string_view path) const {
    for (const auto& e : _entries)
        if (e.path == path) return true;
    return false;
}

std::string ZipWriter::Finish() const {
    std::string out;
    std::vector<uint32_t> offsets;
    offsets.reserve(_entries.size());
    for (const auto& e : _entries) {
        // Taken before the header is written, since the central directory must point at the header
        // and not at the data.
        offsets.push_back(static_cast<uint32_t>(out.size()));
        Put32(out, 0x04034b50);
        Put16(out, 10);  // version needed: 1.0, stored
        Put16(out, 0x0800);  // names are UTF-8
        Put16(out, 0);  // stored
        Put16(out, kDosTime);
        Put16(out, kDosDate);
        Put32(out, e.crc);
        // Compressed and uncompressed size are equal because the data is stored as it is.
        Put32(out, static_cast<uint32_t>(e.data.size()));
        Put32(out, static_cast<uint32_t>(e.data.size()));
        Put16(out, static_cast<uint16_t>(e.path.size()));
        Put16(out, 0);
        out += e.path;
        out += e.data;
    }
    const auto centralStart = static_cast<uint32_t>(out.size());
    for (size_t i = 0; i < _entries.size(); ++i) {
        const auto& e = _entries[i];
        Put32(out, 0x02014b50);
        Put16(out, 0x0314);  // made by: unix, 2.0
        Put16(out, 10);
        Put16(out, 0x0800);
        Put16(out, 0);
        Put16(out, kDosTime);
        Put16(out, kDosDate);
        Put32(out, e.crc);
        Put32(out, static_cast<uint32_t>(e.data.size()));
        Put32(out, static_cast<uint32_t>(e.data.size()));
        Put16(out, static_cast<uint16_t>(e.path.size()));
        Put16(out, 0);  // extra
        Put16(out, 0);  // comment
        Put16(out, 0);  // disk
        Put16(out, 0);  // internal attributes
        // Unix keeps the file mode in the upper 16 bits, which readers interpret by the "made by"
        // field above.
        Put32(out, 0100644u << 16);  // regular file, rw-r--r--
        Put32(out, offsets[i]);
        out += e.path;
    }
    const auto centralSize = static_cast<uint32_t>(out.size()) - centralStart;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint16_t>(_entries.size()));
    Put16(out, static_cast<uint16_t>(_entries.size()));
    Put32(out, centralSize);
    Put32(out, centralStart);
    Put16(out, 0);
    return out;
}

}  // namespace tools
