/*
 * Describes a scheduled notification and its JSON form, which the file store writes and reads
 * back. The two conversion functions are found by the JSON library through their names and
 * argument types, so their keys must stay in step.
 */
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DateTimeOffset.h"
#include "engine/core/JsonNumber.h"

namespace engine {

// One scheduled local notification.
struct Notification {
    int id = 0;  // given by the service when scheduled
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTimeOffset fireTime;  // local time with its offset

    friend bool operator==(const Notification& a, const Notification& b) {
        return a.id == b.id && a.channelId == b.channelId && a.title == b.title && a.text == b.text &&
               a.smallIcon == b.smallIcon && a.largeIcon == b.largeIcon && a.fireTime.EqualsExact(b.fireTime);
    }
};

inline void to_json(nlohmann::ordered_json& j, const Notification& n) {
    j = nlohmann::ordered_json{{"id", n.id},         {"channelId", n.channelId}, {"title", n.title},
                               {"text", n.text},     {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon},
                               {"fireTime", n.fireTime.ToIsoString()}};
}
// The id, channelId and fireTime keys are required, and the texts and icons default to empty when
// absent. Failures are thrown as the JSON library's own exception type, which
// FileNotifications::Load() catches; one bad entry therefore makes the whole file count as
// damaged.
inline void from_json(const nlohmann::ordered_json& j, Notification& n) {
    const auto id = JsonNumber::ToInt(j.at("id"));
    if (!id) throw nlohmann::ordered_json::other_error::create(501, "id is not a whole number of int range", &j);
    n.id = *id;
    n.channelId = j.at("channelId").get<std::string>();
    n.title = j.value("title", std::string());
    n.text = j.value("text", std::string());
    n.smallIcon = j.value("smallIcon", std::string());
    n.largeIcon = j.value("largeIcon", std::string());
    const auto fire = DateTimeOffset::ParseIso(j.at("fireTime").get<std::string>());
    if (!fire) throw nlohmann::ordered_json::other_error::create(501, "fireTime is not a date-time", &j);
    n.fireTime = *fire;
}

}  // namespace engine
