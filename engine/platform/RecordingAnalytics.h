/*
 * Collects tracked events in a public vector that tests can inspect directly, parameters included,
 * or by name alone through Names().
 */
#pragma once
#include <string>
#include <vector>

#include "engine/platform/IAnalytics.h"

namespace engine {

// Test double: keeps every event in order.
class RecordingAnalytics final : public IAnalytics {
public:
    struct Entry {
        std::string name;
        AnalyticsParams params;
    };

    void TrackEvent(std::string_view eventName, const AnalyticsParams& params) override {
        // The name is copied because the view may point at text that ends with the call.
        events.push_back({std::string(eventName), params});
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }

    std::vector<Entry> events;
};

}  // namespace engine
