/*
 * Checks that an address uses an allowed scheme and then starts the opener program with it as a
 * child process. OpenUrl applies IsAcceptableUrl itself, so callers need not test first.
 */
#include "engine/platform/XdgUrlOpener.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <string>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

bool XdgUrlOpener::IsAcceptableUrl(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    if (!startsWith("https://") && !startsWith("http://") && !startsWith("mailto:")) return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool XdgUrlOpener::OpenUrl(std::string_view url) {
    if (!IsAcceptableUrl(url)) {
        // The address itself may come from outside: say why, not what.
        Log::Error("A web address was refused: only http, https and mailto addresses are opened.");
        return false;
    }
    std::string program = _program;
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Control characters, NUL included, were refused above, so the C string holds the whole
    // address. A result of 0 means the process started, not that a page opened.
    const int result = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (result != 0) {
        Log::Error(fmt::format("The web browser could not be started ({}).", program));
        return false;
    }
    // Reap the opener in the background; the game never waits for the browser.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
