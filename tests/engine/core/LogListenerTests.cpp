/*
 * Checks that a LogListener hands log lines to its callback for as long as it lives, by writing
 * through the static Log functions and comparing what was recorded. Heard stores the lines as
 * text, its Recorder goes to the listeners, and leaving a scope or calling reset() ends a
 * listener. The cases cover levels and order, several listeners at once, a callback that logs, and
 * a callback that destroys another listener.
 */
#include "engine/core/LogListener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

struct Heard {
    std::vector<std::string> lines;
    // The callback holds this, so a Heard must stay in place and outlive the listener using it;
    // the tests declare it before the listener.
    LogListener::Callback Recorder() {
        return [this](LogLevel level, std::string_view text) {
            const char* name = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
            lines.push_back(std::string(name) + " " + std::string(text));
        };
    }
};

TEST(LogListener, HearsEveryLineWithItsLevelInOrderWhileItLives) {
    Heard heard;
    {
        LogListener listener(heard.Recorder());
        Log::Info("Game loaded");
        Log::Warning("Trying to show user Unknown warning message.");
        Log::Error("Window is closed, but it was not opened: Shop");
        Log::Write(LogLevel::Info, "written");
    }
    Log::Info("after the listener is gone");
    EXPECT_THAT(heard.lines, ElementsAre("info Game loaded", "warning Trying to show user Unknown warning message.",
                                         "error Window is closed, but it was not opened: Shop", "info written"));
}

TEST(LogListener, SeveralListenersEachHearTheLineAndACaptureStillDoes) {
    Heard first, second;
    LogCapture capture;
    LogListener a(first.Recorder());
    LogListener b(second.Recorder());
    Log::Info("both");
    EXPECT_THAT(first.lines, ElementsAre("info both"));
    EXPECT_THAT(second.lines, ElementsAre("info both"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "both"));
}

// An on-screen log that reports its own trouble must not hear itself for ever.
TEST(LogListener, ALineLoggedByAListenerReachesNoListenerAndDoesNotHang) {
    Heard heard;
    Heard other;
    LogListener noisy([&heard](LogLevel level, std::string_view text) {
        heard.Recorder()(level, text);
        Log::Warning("the listener itself logs");
    });
    LogListener quiet(other.Recorder());
    Log::Info("one");
    Log::Info("two");
    EXPECT_THAT(heard.lines, ElementsAre("info one", "info two"));
    EXPECT_THAT(other.lines, ElementsAre("info one", "info two"));
}

TEST(LogListener, AListenerRemovedWhileALineIsHandedRoundHearsNoMore) {
    Heard later;
    std::unique_ptr<LogListener> second;
    LogListener first([&second](LogLevel, std::string_view) { second.reset(); });
    // Created after first, so its turn is still to come when first's callback destroys it. Hearing
    // not even the current line depends on that calling order.
    second = std::make_unique<LogListener>(later.Recorder());
    Log::Info("the first listener drops the second");
    Log::Info("and again");
    EXPECT_TRUE(later.lines.empty());
}

}  // namespace
}  // namespace engine
