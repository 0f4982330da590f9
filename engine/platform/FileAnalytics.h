#pragma once
#include <filesystem>
#include <string_view>

#include "engine/platform/IAnalytics.h"

namespace engine {

class Clock;
class Paths;

// The desktop's analytics: one JSON line per event appended to
// "analytics.jsonl" in the data folder:
//     {"time":"2024-01-01T12:00:00+00:00","event":"ad_view","params":{"counter":"1"}}
// A line is written with one append, so a crash never leaves half a line
// before the next event.
class FileAnalytics final : public IAnalytics {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";

    FileAnalytics(const Paths& paths, const Clock& clock);
    FileAnalytics(std::filesystem::path file, const Clock& clock);

    void TrackEvent(std::string_view eventName, const AnalyticsParams& params) override;
    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    const Clock& _clock;
    bool _failureReported = false;
};

}  // namespace engine
