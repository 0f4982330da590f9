#include "engine/content/PhysFsSession.h"

#include <fmt/format.h>
#include <physfs.h>

#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Bundles may be opened on a loading thread while the main thread drops
// another: the count and PhysFS's start and end go under one lock (PhysFS
// locks its own state for mounting and reading).
std::mutex g_mutex;
int g_sessions = 0;
bool g_weInitialised = false;

}  // namespace

PhysFsSession::PhysFsSession() {
    std::lock_guard lock(g_mutex);
    if (g_sessions == 0 && !PHYSFS_isInit()) {
        // argv[0] is only used to find the base folder, which bundles never use.
        if (PHYSFS_init(nullptr) == 0) {
            Log::Error(fmt::format("PhysFS could not start: {}.",
                                   PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode())));
            return;
        }
        g_weInitialised = true;
    }
    ++g_sessions;
    _ok = true;
}

PhysFsSession::~PhysFsSession() {
    if (!_ok) return;
    std::lock_guard lock(g_mutex);
    if (--g_sessions == 0 && g_weInitialised) {
        PHYSFS_deinit();
        g_weInitialised = false;
    }
}

int PhysFsSession::LiveSessions() {
    std::lock_guard lock(g_mutex);
    return g_sessions;
}

}  // namespace engine
