#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class LogListener;

// The game's log. Messages are fixed texts that tests assert, so callers pass
// finished strings (build them with fmt::format) instead of format patterns.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Adds a file sink (the data folder's log) next to the console sink. A
    // log left by the previous run is first renamed to PreviousFileFor(file).
    // Lines reach the file within a second, errors at once.
    static void OpenFile(const std::filesystem::path& file);
    // "skymerge.log" -> "skymerge.previous.log".
    static std::filesystem::path PreviousFileFor(const std::filesystem::path& file);
    static void Flush();
    // Console output is noisy in tests; a capture still sees every line.
    static void SetConsoleEnabled(bool enabled);

private:
    friend class LogListener;
    static void AddListener(const LogListener* listener);
    static void RemoveListener(const LogListener* listener);
};

// Collects every line logged while it is alive (tests).
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;  // exact line text, any level
    bool Contains(LogLevel level, std::string_view text) const;
    bool ContainsSubstring(std::string_view part) const;
    int Count(LogLevel level) const;
    void Clear();

    void Append(LogLevel level, std::string_view text);

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    std::unique_ptr<LogListener> _listener;
};

}  // namespace engine
