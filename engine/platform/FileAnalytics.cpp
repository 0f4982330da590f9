/*
 * Appends each analytics event to a file as one line of JSON holding the time, the name and any
 * parameters. The file is opened and closed per event, so no handle is kept between calls. A
 * failed write loses that event: it is logged, not thrown or retried.
 */
#include "engine/platform/FileAnalytics.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/content/Paths.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {

FileAnalytics::FileAnalytics(const Paths& paths, const Clock& clock)
    : FileAnalytics(paths.PersistentDataPath() / FileName, clock) {}

FileAnalytics::FileAnalytics(std::filesystem::path file, const Clock& clock) : _file(std::move(file)), _clock(clock) {}

void FileAnalytics::TrackEvent(std::string_view eventName, const AnalyticsParams& params) {
    // The ordered variant keeps the keys in insertion order, so each line starts with the time.
    nlohmann::ordered_json line;
    line["time"] = _clock.UtcNow().ToIsoString();
    line["event"] = std::string(eventName);
    if (!params.empty()) line["params"] = params;
    // Replace rather than throw on text that is not UTF-8.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    std::error_code error;
    if (!_file.parent_path().empty()) std::filesystem::create_directories(_file.parent_path(), error);
    const int fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        // The line goes out in a single write, and a partial write counts as a failure.
        ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
    }
    if (!ok) {
        // One report per run of failures: a full disk must not flood the log.
        if (!_failureReported) {
            Log::Error(fmt::format("Analytics events could not be written to {}: {}.", _file.string(),
                                   std::strerror(errno)));
        }
        _failureReported = true;
        return;
    }
    // A success re-arms the report: two failures, a success and another failure log two errors.
    _failureReported = false;
}

}  // namespace engine
