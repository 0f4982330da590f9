#include <cstddef>
#include <cstdint>

#include "engine/content/Settings.h"
#include "engine/core/Clock.h"
#include "engine/core/PosixFileSystem.h"
#include "fuzz/FuzzFolder.h"

// "preferences.json" as the settings store finds it at start. Whatever it
// held, the store must come up, and what it writes back must read back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = FuzzFolder::Fresh() / "preferences.json";
    FuzzFolder::Write(file, data, size);
    const engine::FakeClock clock;
    engine::PosixFileSystem fileSystem;
    engine::Settings settings(file, clock, fileSystem);
    (void)settings.GetInt("EventIndex");
    (void)settings.GetFloat("MusicVolume");
    (void)settings.GetString("EventEndTime");
    settings.SetInt("EventIndex", 2);
    FUZZ_CHECK(settings.Save());
    const std::size_t files = FuzzFolder::FileCount(file.parent_path());
    const engine::Settings reread(file, clock, fileSystem);
    FUZZ_CHECK(reread.GetInt("EventIndex") == 2);
    FUZZ_CHECK(FuzzFolder::FileCount(file.parent_path()) == files);  // nothing set aside
    return 0;
}
