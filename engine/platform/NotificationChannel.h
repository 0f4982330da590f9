/*
 * Describes a notification channel and its JSON form; the id is what notifications refer to, and
 * registering the same id again replaces the other fields.
 */
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNumber.h"

namespace engine {

// A channel of local notifications (Android's notion; the desktop keeps it for the record).
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 4 is high

    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

inline void to_json(nlohmann::ordered_json& j, const NotificationChannel& c) {
    j = nlohmann::ordered_json{{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}};
}
inline void from_json(const nlohmann::ordered_json& j, NotificationChannel& c) {
    c.id = j.at("id").get<std::string>();
    c.name = j.value("name", std::string());
    c.description = j.value("description", std::string());
    // Set explicitly because the target may already hold another value. A missing key thus means
    // 3, while a present one that cannot be read as an int throws instead of falling back.
    c.importance = 3;
    if (const auto it = j.find("importance"); it != j.end()) {
        const auto importance = JsonNumber::ToInt(*it);
        if (!importance) throw nlohmann::ordered_json::other_error::create(501, "importance is not a whole number", &j);
        c.importance = *importance;
    }
}

}  // namespace engine
