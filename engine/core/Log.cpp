/*
 * Sends each log line to a shared spdlog logger and then to the registered listeners, all under
 * one process-wide mutex. The logger is built on first use with a console sink, and opening a file
 * adds a second sink to it. Listeners run on the thread that logs, while the mutex is held, so a
 * slow one delays every other writer. A LogCapture stores the lines its own listener hears and
 * guards them with a separate mutex, so they can be queried from other threads.
 */
#include "engine/core/Log.h"

#include "engine/core/LogListener.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

struct LogState {
    // Recursive: a listener may log (its line skips the listeners) or stop listening while it hears a line.
    std::recursive_mutex mutex;
    // Null until Logger() first runs, so other code obtains it through that function.
    std::shared_ptr<spdlog::logger> logger;
    // Kept apart from the logger's sink list so that the console can be silenced without changing
    // what reaches the file.
    std::shared_ptr<spdlog::sinks::sink> console;
    // Not owned: a listener must stay alive until it has been removed.
    std::vector<const LogListener*> listeners;
    bool consoleEnabled = true;
};

// Set while this thread hands a line to the listeners.
thread_local bool Dispatching = false;

// Built on the first call, so logging also works during static initialisation.
LogState& State() {
    static LogState state;
    return state;
}

// The caller must hold the state's mutex, since the first call creates the logger and later ones
// return it.
std::shared_ptr<spdlog::logger> Logger(LogState& s) {
    if (!s.logger) {
        s.console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        s.logger = std::make_shared<spdlog::logger>("game", s.console);
        s.logger->set_pattern("%H:%M:%S.%e [%^%l%$] %v");
        s.logger->set_level(spdlog::level::info);
        // Errors reach the file at once; everything else within a second (OpenFile starts the flusher).
        s.logger->flush_on(spdlog::level::err);
        // Tests stay quiet unless asked otherwise; the captures still see everything.
        if (const char* quiet = std::getenv("SKYMERGE_QUIET_LOG"); quiet && quiet[0] == '1') {
            s.consoleEnabled = false;
            s.console->set_level(spdlog::level::off);
        }
    }
    return s.logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The message goes in as an argument, not as the format string, so braces in it are printed as
    // they are.
    Logger(s)->log(ToSpd(level), "{}", message);
    // A line logged by a listener still reaches the sinks but ends here, which prevents endless
    // recursion. The guard object below clears the flag even when a listener throws.
    if (Dispatching || s.listeners.empty()) return;
    struct Dispatch {
        Dispatch() { Dispatching = true; }
        ~Dispatch() { Dispatching = false; }
    } dispatch;
    // A copy, so that a listener may come or go while the line is handed round; one gone is skipped.
    const std::vector<const LogListener*> listeners = s.listeners;
    for (const LogListener* listener : listeners) {
        // The live list is searched by pointer value alone, so a listener removed by an earlier
        // one is never dereferenced. One added meanwhile hears only later lines.
        if (std::find(s.listeners.begin(), s.listeners.end(), listener) != s.listeners.end())
            listener->Hear(level, message);
    }
}

void Log::AddListener(const LogListener* listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.push_back(listener);
}

// Called from another thread, this waits until the current line has been handed round, so the
// listener is not called after it returns. Every entry for the pointer goes, and an unknown
// pointer changes nothing.
void Log::RemoveListener(const LogListener* listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase(s.listeners, listener);
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

// Only computes a path: logs/game.log gives logs/game.previous.log.
std::filesystem::path Log::PreviousFileFor(const std::filesystem::path& file) {
    auto previous = file;
    previous.replace_filename(file.stem().string() + ".previous" + file.extension().string());
    return previous;
}

// Failures to create the folder or move the old log are ignored through the error code. If the
// sink cannot be opened, the exception is caught and a warning goes to the existing sinks,
// bypassing the listeners.
void Log::OpenFile(const std::filesystem::path& file) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto logger = Logger(s);
    try {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        // The last run's log stays beside this one: after a crash both tell what happened.
        if (std::filesystem::exists(file, ec)) std::filesystem::rename(file, PreviousFileFor(file), ec);
        // The `true` truncates the file, so the rename has to come first or the last run's log
        // would be lost.
        logger->sinks().push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), true));
        // The periodic flush reaches only registered loggers, and registering the same name twice
        // throws.
        if (!spdlog::get(logger->name())) spdlog::register_logger(logger);
        spdlog::flush_every(std::chrono::seconds(1));
    } catch (const std::exception& e) {
        logger->log(spdlog::level::warn, "Could not open log file {}: {}", file.string(), e.what());
    }
}

void Log::Flush() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    Logger(s)->flush();
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Makes sure the console sink exists and that the environment check has already run, so it
    // cannot later override this choice.
    Logger(s);
    s.consoleEnabled = enabled;
    // Trace lets through whatever the logger passes on; the logger's own info level still applies.
    s.console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

LogCapture::LogCapture() {
    _listener = std::make_unique<LogListener>([this](LogLevel level, std::string_view text) { Append(level, text); });
}

LogCapture::~LogCapture() = default;

// The text is copied because the view need not outlive the call.
void LogCapture::Append(LogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    _lines.push_back({level, std::string(text)});
}

// Returns a copy, so the caller can walk it while new lines arrive.
std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (const auto& l : _lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

// Matches the whole text of a line, unlike ContainsSubstring.
bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(), [&](const Line& l) { return l.text == text; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const Line& l) { return l.level == level && l.text == text; });
}

// An empty part matches as soon as one line has been captured.
bool LogCapture::ContainsSubstring(std::string_view part) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const Line& l) { return l.text.find(part) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

}  // namespace engine
