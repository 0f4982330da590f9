#pragma once
#include <string>
#include <string_view>

#include "engine/platform/IUrlOpener.h"

namespace engine {

// Starts "xdg-open <url>" directly (no shell), with the address as one
// argument, so nothing in it can run as a command. Only http, https and mailto
// addresses without control characters are passed on.
class XdgUrlOpener final : public IUrlOpener {
public:
    explicit XdgUrlOpener(std::string program = "xdg-open") : _program(std::move(program)) {}

    bool OpenUrl(std::string_view url) override;
    static bool IsAcceptableUrl(std::string_view url);

private:
    std::string _program;
};

}  // namespace engine
