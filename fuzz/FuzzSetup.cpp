#include <cstdlib>

#include "engine/core/Log.h"

// Every harness: readers log every damaged input, which would cost most of
// the time of a session; the messages themselves are checked by the tests.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return 0;
}
