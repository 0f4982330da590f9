// Releases the caches of the drawing and archive libraries after the last test, so
// the leak checker of the sanitizer build reports only leaks of our own code.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <physfs.h>

namespace {

class LibraryCleanup : public ::testing::Environment {
public:
    void TearDown() override {
        if (PHYSFS_isInit()) PHYSFS_deinit();
        cairo_debug_reset_static_data();
        FcFini();
    }
};

const auto* const kCleanup = ::testing::AddGlobalTestEnvironment(new LibraryCleanup);

}  // namespace

// PhysFS 3.0 keeps the small wrapper of every memory mount after it is unmounted;
// that is the library's own and is not ours to fix here.
extern "C" const char* __lsan_default_suppressions() { return "leak:libphysfs.so\n"; }
