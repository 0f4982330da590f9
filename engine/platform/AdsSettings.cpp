/*
 * Builds the ads settings by starting from the defaults and overwriting each value that the JSON
 * document supplies in usable form. Loading does not fail: without a document the caller gets
 * plain defaults, and one bad number leaves the others unaffected.
 */
#include "engine/platform/AdsSettings.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/ServiceSettings.h"

namespace engine {

namespace {

void ReadSeconds(const nlohmann::json& doc, const char* key, float& target, float maximum) {
    const auto it = doc.find(key);
    if (it == doc.end()) return;
    // The type test must come first, because get<double>() throws on a JSON value such as a
    // string. A fillRate of 1.5 exceeds its maximum of 1, so the target keeps 1.0.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.0 || it->get<double>() > maximum) {
        Log::Error(fmt::format("Ads setting {} is out of range; using {}.", key, target));
        return;
    }
    target = it->get<float>();
}

}  // namespace

AdsSettings AdsSettings::Load(const Paths& paths) {
    AdsSettings settings;
    bool damaged = false;
    const auto doc = ServiceSettings::Load(paths, FileName, &damaged);
    if (!doc) {
        if (!damaged) Log::Warning("Ads settings not found; rewarded videos have no ad unit.");
        return settings;
    }
    // An id that is not a string counts as absent and ends in the warning below.
    if (const auto it = doc->find("adUnitRewardedId"); it != doc->end() && it->is_string()) {
        settings.adUnitRewardedId = it->get<std::string>();
    }
    if (settings.adUnitRewardedId.empty()) Log::Warning("Ads settings have no rewarded ad unit.");
    ReadSeconds(*doc, "fillRate", settings.fillRate, 1.0f);
    ReadSeconds(*doc, "initializeSeconds", settings.initializeSeconds, 600.0f);
    ReadSeconds(*doc, "loadSeconds", settings.loadSeconds, 600.0f);
    ReadSeconds(*doc, "rewardSeconds", settings.rewardSeconds, 600.0f);
    ReadSeconds(*doc, "closeButtonSeconds", settings.closeButtonSeconds, 600.0f);
    return settings;
}

}  // namespace engine
