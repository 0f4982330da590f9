/*
 * Tests the desktop services that work through files, callbacks or a started program: analytics,
 * notifications, review requests, the URL opener and service settings. Each test that needs files
 * works in temporary folders, and the time-dependent ones use a FakeClock. Persistence is checked
 * by building a second object on the same file, and failures by what is returned, logged or left
 * on disk. The notification tests share a fixture that supplies the clock, the file path and the
 * captured log.
 */
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/Paths.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/PosixFileSystem.h"
#include "engine/platform/DesktopReview.h"
#include "engine/platform/FileAnalytics.h"
#include "engine/platform/FileNotifications.h"
#include "engine/platform/AdsSettings.h"
#include "engine/platform/ServiceSettings.h"
#include "engine/platform/XdgUrlOpener.h"
#include "engine/testing/TempFolder.h"

using engine::testing::TempFolder;

using engine::DateTimeOffset;
using engine::FakeClock;
using engine::LogCapture;
using engine::LogLevel;
using engine::TimeSpan;

namespace {

// A file that cannot be opened gives an empty list, so a missing file shows up as a failed
// comparison. The line breaks themselves are dropped.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Two objects write to the same file one after the other, so three lines at the end prove that the
// second one appended instead of starting over.
TEST(FileAnalytics, AppendsOneJsonLinePerEvent) {
    TempFolder data;
    FakeClock clock(DateTimeOffset(2026, 12, 23, 8, 0, 0, TimeSpan::Zero()));
    const engine::Paths paths(data.Path(), data.Path() / "shipped");
    {
        engine::FileAnalytics analytics(paths, clock);
        // The parameters are given out of order on purpose: the line has them sorted by key, with
        // af_level before counter.
        analytics.TrackEvent("ad_view", {{"counter", "1"}, {"af_level", "12"}, {"item_received", "lucky_spin"}});
        clock.Advance(TimeSpan::FromSeconds(1.5));
        analytics.TrackEvent("af_tutorial_completion", {});
    }
    engine::FileAnalytics(paths, clock).TrackEvent("name \"quoted\"\nnewline", {{"k", "v\n"}});

    const auto lines = Lines(data.Path() / "analytics.jsonl");
    // Has to stop the test on failure, because the checks below index into the lines.
    ASSERT_EQ(lines.size(), 3u) << "a line break in a name stays inside its line";
    EXPECT_EQ(lines[0],
              R"({"time":"2026-12-23T08:00:00+00:00","event":"ad_view","params":{"af_level":"12","counter":"1","item_received":"lucky_spin"}})");
    // The 1.5 seconds appear as a fraction without trailing zeros, and an event without parameters
    // has no params key at all.
    EXPECT_EQ(lines[1], R"({"time":"2026-12-23T08:00:01.5+00:00","event":"af_tutorial_completion"})");
    // Parsed back instead of compared as text, which shows that the quotes and the line break
    // survive the escaping.
    EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "name \"quoted\"\nnewline");
}

TEST(FileAnalytics, AFolderThatCannotBeWrittenIsLoggedOnceAndNeverThrows) {
    TempFolder data;
    FakeClock clock;
    // A file where the data folder should be: nothing can be created below it.
    TempFolder::Write(data.Path() / "blocked", "x");
    LogCapture log;
    engine::FileAnalytics analytics(data.Path() / "blocked" / "analytics.jsonl", clock);
    analytics.TrackEvent("a", {});
    analytics.TrackEvent("b", {});
    // Both events fail to be written, but only one error is logged, so a lasting failure does not
    // fill the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring("Analytics events could not be written to "));
}

class NotificationsTest : public ::testing::Test {
protected:
    // The fire time is counted from the clock at the moment of the call, so advancing the clock
    // first moves it along.
    engine::Notification At(TimeSpan fromNow, std::string text) const {
        engine::Notification n;
        n.channelId = "Channel_1";
        n.title = "SkyMerge";
        n.text = std::move(text);
        n.smallIcon = "icon_0";
        n.largeIcon = "icon_1";
        n.fireTime = _clock.LocalNow() + fromNow;
        return n;
    }
    std::filesystem::path File() const { return _data.Path() / "notifications.json"; }

    TempFolder _data;
    engine::PosixFileSystem _fileSystem;
    // 08:00 in UTC with a local offset of two hours, so LocalNow starts at 10:00+02:00.
    FakeClock _clock{DateTimeOffset(2026, 12, 23, 8, 0, 0, TimeSpan::Zero()), TimeSpan::FromHours(2)};
    LogCapture _log;
};

// The later notification is scheduled first, so its id 1 and its place in the list differ: ids
// follow the order of the calls, the list follows the fire times.
TEST_F(NotificationsTest, ScheduledNotificationsSurviveARestartInFireOrder) {
    const engine::NotificationChannel channel{"Channel_1", "Basic Notifications", "Basic Notifications", 4};
    {
        engine::FileNotifications store(File(), _clock, _fileSystem);
        store.RegisterChannel(channel);
        EXPECT_EQ(store.Schedule(At(TimeSpan::FromHours(24), "Your creatures brought you 1.2K gold!")), 1);
        EXPECT_EQ(store.Schedule(At(TimeSpan::FromHours(4), "Your creatures brought you 15 gold!")), 2);
    }
    engine::FileNotifications reopened(File(), _clock, _fileSystem);
    ASSERT_EQ(reopened.Channels(), std::vector<engine::NotificationChannel>{channel});
    const auto scheduled = reopened.Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].text, "Your creatures brought you 15 gold!");
    // Local 10:00 plus 4 hours. The offset has to be stored with the time for it to come back in
    // this form.
    EXPECT_EQ(scheduled[0].fireTime.ToIsoString(), "2026-12-23T14:00:00+02:00") << "local time with its offset";
    EXPECT_EQ(scheduled[1].id, 1);
    // Two ids were given out before the restart, so the next is 3.
    EXPECT_EQ(reopened.Schedule(At(TimeSpan::FromDays(3), "later")), 3) << "ids continue after a restart";

    reopened.CancelAllScheduled();
    EXPECT_TRUE(reopened.Scheduled().empty());
    // A third store reads the file afresh, which shows that the cancelling reached the disk and
    // not just the memory of the second one.
    EXPECT_TRUE(engine::FileNotifications(File(), _clock, _fileSystem).Scheduled().empty());
}

TEST_F(NotificationsTest, DismissRemovesOnlyWhatIsDueAndUnknownChannelsAreRefused) {
    engine::FileNotifications store(File(), _clock, _fileSystem);
    // 0 means refused; the first id given out is 1.
    EXPECT_EQ(store.Schedule(At(TimeSpan::FromHours(1), "no channel")), 0);
    EXPECT_TRUE(_log.Contains(LogLevel::Error,
                              "Notification channel Channel_1 is not registered; the notification is dropped."));
    store.RegisterChannel({"Channel_1", "Basic", "Basic", 4});
    store.Schedule(At(TimeSpan::FromHours(1), "soon"));
    store.Schedule(At(TimeSpan::FromHours(8), "later"));
    // Two hours later the notification set for one hour is due and the one set for eight is not.
    _clock.Advance(TimeSpan::FromHours(2));
    store.DismissAllDisplayed();
    ASSERT_EQ(store.Scheduled().size(), 1u);
    EXPECT_EQ(store.Scheduled()[0].text, "later");
}

TEST_F(NotificationsTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // This is valid JSON with a single bad fire time. One such entry makes the whole file count as
    // damaged.
    TempFolder::Write(File(), R"({"channels": [], "scheduled": [{"id": 1, "channelId": "c", "fireTime": "never"}]})");
    engine::FileNotifications store(File(), _clock, _fileSystem);
    EXPECT_TRUE(store.Scheduled().empty());
    EXPECT_TRUE(std::filesystem::exists(File().string() + ".unreadable"));
    EXPECT_TRUE(_log.ContainsSubstring("is damaged"));
}

// Building a store is enough to move a damaged file aside. The second copy gets a numbered suffix,
// so the first one stays readable.
TEST_F(NotificationsTest, ASecondDamagedFileDoesNotReplaceTheFirstKeptCopy) {
    TempFolder::Write(File(), "first damaged");
    { engine::FileNotifications first(File(), _clock, _fileSystem); }
    TempFolder::Write(File(), "second damaged");
    engine::FileNotifications second(File(), _clock, _fileSystem);
    EXPECT_EQ(TempFolder::Read(File().string() + ".unreadable"), "first damaged");
    EXPECT_EQ(TempFolder::Read(File().string() + ".unreadable-2"), "second damaged");
}

TEST_F(NotificationsTest, NumbersThatDoNotFitOrNestingTooDeepAreDamage) {
    const std::string channel = R"("channels": [{"id": "Channel_1", "importance": 4}])";
    // Wraps one notification in an otherwise good file with a valid channel, so only the
    // notification can be the cause of the damage.
    const auto withScheduled = [&](const std::string& notification) {
        return "{" + channel + R"(, "scheduled": [)" + notification + "]}";
    };
    // Every text is well-formed JSON; the trouble lies in the values. 4294967297 is 2^32 + 1 and
    // would turn into a plausible 1 if cut to 32 bits, while 2147483648 is one more than the
    // largest int. The nested arrays could exhaust the stack of code that walks them recursively.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"float id", withScheduled(R"({"id": 1.5, "channelId": "Channel_1", "fireTime": "2026-12-24T10:00:00+02:00"})")},
        {"id beyond int", withScheduled(R"({"id": 4294967297, "channelId": "Channel_1", "fireTime": "2026-12-24T10:00:00+02:00"})")},
        {"huge float id", withScheduled(R"({"id": 4e61, "channelId": "Channel_1", "fireTime": "2026-12-24T10:00:00+02:00"})")},
        {"float importance", R"({"channels": [{"id": "Channel_1", "importance": 1e300}], "scheduled": []})"},
        {"next id beyond int", "{" + channel + R"(, "scheduled": [], "nextId": 2147483648})"},
        {"nested 80,000 deep", R"({"x": )" + std::string(80000, '[') + std::string(80000, ']') + ", " + channel +
                                   R"(, "scheduled": []})"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        _log.Clear();
        // Without this the next copy would get a numbered name, as in the test above, and the
        // comparison below would read the text of an earlier case.
        std::filesystem::remove(File().string() + ".unreadable");
        TempFolder::Write(File(), text);
        engine::FileNotifications store(File(), _clock, _fileSystem);
        // The good channel in the file is not taken over either: a damaged file is refused as a
        // whole.
        EXPECT_TRUE(store.Channels().empty());
        EXPECT_EQ(TempFolder::Read(File().string() + ".unreadable"), text);
        EXPECT_TRUE(_log.ContainsSubstring("is damaged")) << what;
    }
}

TEST_F(NotificationsTest, IdsNeverWrapPastIntMax) {
    // A notification with the largest id, and a counter standing just below it.
    TempFolder::Write(File(), R"({"channels": [{"id": "Channel_1"}], "nextId": 2147483646, "scheduled": [
        {"id": 2147483647, "channelId": "Channel_1", "fireTime": "2026-12-30T10:00:00+02:00"},
        {"id": 1, "channelId": "Channel_1", "fireTime": "2026-12-30T10:00:00+02:00"}]})");
    engine::FileNotifications store(File(), _clock, _fileSystem);
    // The largest int is itself a valid id; only going beyond it is not.
    ASSERT_EQ(store.Scheduled().size(), 2u);
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(store.Schedule(At(TimeSpan::FromHours(4), "later")));
    // The stored counter 2147483646 is not used, since 2147483647 is already taken and the count
    // goes on from the highest id. With no room above, the search starts at the bottom: 1 is
    // taken, so 2, 3 and 4 follow.
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 4})) << "past int max the lowest free ids are used";

    store.CancelAllScheduled();
    // Now no id is in use, so the counter gives out its last two values and then goes back to the
    // lowest free id, 1.
    TempFolder::Write(File(), R"({"channels": [{"id": "Channel_1"}], "nextId": 2147483646, "scheduled": []})");
    engine::FileNotifications counting(File(), _clock, _fileSystem);
    ids.clear();
    for (int i = 0; i < 3; ++i) ids.push_back(counting.Schedule(At(TimeSpan::FromHours(4), "later")));
    EXPECT_EQ(ids, (std::vector<int>{2147483646, 2147483647, 1}));
}

TEST(DesktopReview, AnswersEveryRequestWithAnErrorCode) {
    engine::DesktopReview review;
    // Optional, so that a callback that was never called differs from one that got a code of 0.
    // Both are read right after the calls, so the answers must come before the calls return.
    std::optional<int> requestCode;
    std::optional<int> launchCode;
    review.RequestReviewFlow([&](std::optional<engine::ReviewInfo> info, int code) {
        EXPECT_FALSE(info.has_value());
        requestCode = code;
    });
    review.LaunchReviewFlow({}, [&](int code) { launchCode = code; });
    EXPECT_EQ(requestCode, engine::IReviewService::ErrorNotAvailable);
    EXPECT_EQ(launchCode, engine::IReviewService::ErrorNotAvailable);
}

TEST(XdgUrlOpener, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    TempFolder temp;
    const auto script = temp.Path() / "fake-xdg-open";
    const auto out = temp.Path() / "args.txt";
    // The script writes the number of its arguments and the first one to a side file, then renames
    // it. The loop below waits for the final name and so cannot read a half-written file.
    TempFolder::Write(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + out.string() + ".part\"\nmv \"" +
                                  out.string() + ".part\" \"" + out.string() + "\"\n");
    ::chmod(script.c_str(), 0755);
    engine::XdgUrlOpener opener(script.string());
    // Holds a space, a semicolon, a variable and two forms of command substitution, all of which a
    // shell would split or expand.
    const std::string url = "https://store.example/app?id=a b;touch${IFS}pwned&x=$(id)|`id`";
    ASSERT_TRUE(opener.OpenUrl(url));
    // OpenUrl may return before the script has finished, so the test polls for up to 500 times 10
    // ms, or 5 seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The count of 1 shows that the space did not split the address, and the text must match to
    // the character.
    EXPECT_EQ(Lines(out), (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "pwned"));
}

TEST(XdgUrlOpener, RefusesAddressesThatAreNotWebPages) {
    LogCapture log;
    // This program can be started, so a false result below comes from the check of the address and
    // not from a failed start.
    engine::XdgUrlOpener opener("/bin/false");
    // In turn: nothing at all, a local file, text that looks like an option, a script, a line
    // break inside a web address, and a scheme without a host.
    for (const char* url : {"", "file:///etc/passwd", "--help", "javascript:alert(1)", "https://a.example/\nx",
                            "http://"}) {
        EXPECT_FALSE(opener.OpenUrl(url)) << url;
    }
    // The scheme is accepted in capitals too, and mail addresses count as acceptable besides web
    // pages.
    EXPECT_TRUE(engine::XdgUrlOpener::IsAcceptableUrl("HTTPS://store.example/details?id=x"));
    EXPECT_TRUE(engine::XdgUrlOpener::IsAcceptableUrl("mailto:someone@example.org"));
    // The address is acceptable here, so what fails is the start of the program, and the error
    // names its path.
    EXPECT_FALSE(engine::XdgUrlOpener("/no/such/opener").OpenUrl("https://store.example"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The web browser could not be started (/no/such/opener)."));
}

TEST(ServiceSettings, RefusesNamesWithPathsAndDamagedFilesDoNotFallThrough) {
    TempFolder data;
    TempFolder shipped;
    LogCapture log;
    const engine::Paths paths(data.Path(), shipped.Path());
    TempFolder::Write(shipped.Path() / "settings/store.json", R"({"appId": "shipped"})");
    EXPECT_EQ((*engine::ServiceSettings::Load(paths, "store.json"))["appId"], "shipped");
    TempFolder::Write(data.Path() / "settings/store.json", "{ broken");
    bool damaged = false;
    // The shipped file is still good, but a damaged file in the data folder does not fall back to
    // it. The flag lets the caller tell damage from a missing file.
    EXPECT_FALSE(engine::ServiceSettings::Load(paths, "store.json", &damaged).has_value());
    EXPECT_TRUE(damaged);
    EXPECT_TRUE(log.ContainsSubstring("is damaged; its service stays unconfigured."));
    // From the settings folder this path would lead back to store.json, so it is the form of the
    // name that is refused, not a missing file.
    EXPECT_FALSE(engine::ServiceSettings::Load(paths, "../settings/store.json").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Service settings name ../settings/store.json is not a plain file name."));
}

// The keys cover the three cases: appId is only shipped and stays, fillRate is in both and the
// data folder's 0.2 wins over 0.8, and extra is only in the data folder and is added.
TEST(ServiceSettings, TheDataFolderChangesTheShippedFileKeyByKey) {
    TempFolder data;
    TempFolder shipped;
    const engine::Paths paths(data.Path(), shipped.Path());
    TempFolder::Write(shipped.Path() / "settings/store.json", R"({"appId": "shipped", "fillRate": 0.8})");
    TempFolder::Write(data.Path() / "settings/store.json", R"({"fillRate": 0.2, "extra": true})");
    const auto merged = engine::ServiceSettings::Load(paths, "store.json");
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(*merged, nlohmann::json::parse(R"({"appId": "shipped", "fillRate": 0.2, "extra": true})"));
    // With the shipped file gone, the data folder's file stands alone and appId disappears from
    // the result.
    std::filesystem::remove(shipped.Path() / "settings/store.json");
    EXPECT_EQ(*engine::ServiceSettings::Load(paths, "store.json"), nlohmann::json::parse(R"({"fillRate": 0.2, "extra": true})"));
}

// Loading the ads settings must tell damage from absence: the damage is already logged as an
// error, and a "not found" message on top would mislead.
TEST(ServiceSettings, ADamagedAdsFileIsOneErrorNotAlsoMissing) {
    TempFolder data;
    TempFolder shipped;
    LogCapture log;
    TempFolder::Write(data.Path() / "settings/ads.json", "{ broken");
    engine::AdsSettings::Load(engine::Paths(data.Path(), shipped.Path()));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(log.ContainsSubstring("not found"));
}

}  // namespace
