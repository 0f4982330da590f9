#pragma once
#include <string>
#include <string_view>

namespace game {

// The checks of the addresses the extras open from settings: only web pages
// go to the system's opener, so a setting cannot start anything else.
class WebAddress {
public:
    // "http://" or "https://" (any case) with something after it, and no control characters or spaces.
    static bool IsWebAddress(std::string_view url);
    // Percent-encodes everything but unreserved characters, for a query value.
    static std::string QueryValue(std::string_view value);
};

}  // namespace game
