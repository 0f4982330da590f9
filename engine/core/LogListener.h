#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// Hears every line of the game's log while it is alive: its level and its
// text, as the sinks got it. The debug tools' on-screen log is one; the tests'
// LogCapture is another.
//
// The callback runs on the thread that logged, while the log holds its lock:
// keep it short, and hand the line over to the frame loop if it must touch the
// scene. A line logged from inside a callback still reaches the console and
// the file, but no listener, so that a listener that logs cannot loop.
class LogListener {
public:
    using Callback = std::function<void(LogLevel level, std::string_view text)>;

    explicit LogListener(Callback callback);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    friend class Log;
    void Hear(LogLevel level, std::string_view text) const;

    Callback _callback;
};

}  // namespace engine
