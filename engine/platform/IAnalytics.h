#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {

using AnalyticsParams = std::map<std::string, std::string>;

// An analytics service that takes custom events with optional text parameters.
// Reporting is fire-and-forget: implementations log their failures and never throw.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void TrackEvent(std::string_view eventName, const AnalyticsParams& params) = 0;
};

}  // namespace engine
