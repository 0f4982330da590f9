/*
 * Tests whether a string has the form of a web address and percent-encodes text for use in a
 * query.
 */
#include "game/ui/WebAddress.h"

#include <cctype>

namespace game {

bool WebAddress::IsWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 text in an address is accepted.
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::string WebAddress::QueryValue(std::string_view value) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            // The high four bits come first: '&' is 0x26 and becomes "%26".
            out += Hex[u >> 4];
            out += Hex[u & 15];
        }
    }
    return out;
}

}  // namespace game
