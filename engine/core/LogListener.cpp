/*
 * Keeps a callback registered with the log for the listener's lifetime.
 */
#include "engine/core/LogListener.h"

namespace engine {

LogListener::LogListener(Callback callback) : _callback(std::move(callback)) { Log::AddListener(this); }

LogListener::~LogListener() { Log::RemoveListener(this); }

void LogListener::Hear(LogLevel level, std::string_view text) const {
    // Calling an empty std::function would throw.
    if (_callback) _callback(level, text);
}

}  // namespace engine
