#pragma once
#include <string_view>

namespace engine {

// Opens a web page (a store page) in the system browser.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False (logged) when the address is refused or the browser could not be started.
    virtual bool OpenUrl(std::string_view url) = 0;
};

}  // namespace engine
