/*
 * Starts a notification store on arbitrary file content, schedules one entry, and then opens a
 * second store on the same file. The entry must appear exactly once in the first store, and the
 * second must hold as many entries without changing the number of files in the folder.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/PosixFileSystem.h"
#include "engine/platform/FileNotifications.h"
#include "fuzz/FuzzFolder.h"

// "notifications.json" as the desktop notification service finds it at start,
// then the calls the game makes: register the channel, schedule, clear.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto folder = FuzzFolder::Fresh();
    const auto file = folder / "notifications.json";
    FuzzFolder::Write(file, data, size);
    const engine::FakeClock clock;
    engine::PosixFileSystem fileSystem;
    engine::FileNotifications store(file, clock, fileSystem);
    store.RegisterChannel({"Channel_1", "Basic Notifications", "Basic Notifications", 4});
    engine::Notification notification;
    notification.channelId = "Channel_1";
    notification.text = "Your creatures brought you 1.5K gold!";
    // Taken from the clock the store itself uses, so the entry lies four hours ahead when it is
    // scheduled.
    notification.fireTime = clock.LocalNow() + engine::TimeSpan::FromHours(4);
    const int id = store.Schedule(notification);
    FUZZ_CHECK(id > 0);
    const auto scheduled = store.Scheduled();
    // The new id must also differ from the ids of entries that came in with the input file.
    FUZZ_CHECK(std::count_if(scheduled.begin(), scheduled.end(), [&](const auto& n) { return n.id == id; }) == 1);
    store.DismissAllDisplayed();

    // Counted after the first store's last change, so a difference below can come only from
    // opening the second one.
    const std::size_t files = FuzzFolder::FileCount(folder);
    const engine::FileNotifications reread(file, clock, fileSystem);
    FUZZ_CHECK(FuzzFolder::FileCount(folder) == files);  // what was written reads back
    FUZZ_CHECK(reread.Scheduled().size() == store.Scheduled().size());
    return 0;
}
