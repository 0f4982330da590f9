#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A font face: its name and its TrueType bytes (from a content bundle or a
// shipped file). The bytes are shared so that a rasterizer may keep using
// them after the bundle that supplied them let go.
class Font {
public:
    Font(std::string name, std::shared_ptr<const std::vector<std::uint8_t>> ttfBytes)
        : _name(std::move(name)), _bytes(std::move(ttfBytes)), _id(NextId()) {}

    static std::shared_ptr<Font> Create(std::string name, std::vector<std::uint8_t> ttfBytes) {
        return std::make_shared<Font>(std::move(name),
                                      std::make_shared<const std::vector<std::uint8_t>>(std::move(ttfBytes)));
    }

    const std::string& Name() const { return _name; }
    const std::shared_ptr<const std::vector<std::uint8_t>>& Bytes() const { return _bytes; }
    // Unique for the run; caches key on it rather than on the address.
    std::uint64_t Id() const { return _id; }

private:
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    std::string _name;
    std::shared_ptr<const std::vector<std::uint8_t>> _bytes;
    std::uint64_t _id;
};

}  // namespace engine
