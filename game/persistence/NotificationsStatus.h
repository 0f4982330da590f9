/*
 * Stores a set of window-opened flags as a JSON object with one boolean key per flag. The record
 * is nested in both the older player record and the global one, so changing a key here affects how
 * both layouts are read.
 */
#pragma once
#include "game/persistence/SaveJson.h"

namespace game {

// Which windows the player has opened at least once (attention badges).
struct NotificationsStatus {
    // The flags start false, so a save written without one of these keys reads that window as not
    // yet opened.
    bool OpenedAchievementsWindow = false;
    bool OpenedLuckySpinWindow = false;
    bool OpenedTimeWarpsWindow = false;
    bool OpenedCrossPromoWindow = false;
    bool OpenedSkinsWindow = false;
    bool OpenedMapWindow = false;

    bool operator==(const NotificationsStatus&) const = default;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const NotificationsStatus& v) {
    j = BasicJsonType::object();
    j["OpenedAchievementsWindow"] = v.OpenedAchievementsWindow;
    j["OpenedLuckySpinWindow"] = v.OpenedLuckySpinWindow;
    j["OpenedTimeWarpsWindow"] = v.OpenedTimeWarpsWindow;
    j["OpenedCrossPromoWindow"] = v.OpenedCrossPromoWindow;
    j["OpenedSkinsWindow"] = v.OpenedSkinsWindow;
    j["OpenedMapWindow"] = v.OpenedMapWindow;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, NotificationsStatus& v) {
    v = {};
    // A value that is neither null nor an object throws; the enclosing record's Read catches that,
    // logs it and keeps its empty flags.
    if (!savejson::BeginRecord(j, "NotificationsStatus")) return;
    // Only a JSON boolean is taken: a stored 1 is logged as unreadable and leaves false.
    savejson::Read(j, "OpenedAchievementsWindow", v.OpenedAchievementsWindow);
    savejson::Read(j, "OpenedLuckySpinWindow", v.OpenedLuckySpinWindow);
    savejson::Read(j, "OpenedTimeWarpsWindow", v.OpenedTimeWarpsWindow);
    savejson::Read(j, "OpenedCrossPromoWindow", v.OpenedCrossPromoWindow);
    savejson::Read(j, "OpenedSkinsWindow", v.OpenedSkinsWindow);
    savejson::Read(j, "OpenedMapWindow", v.OpenedMapWindow);
}

}  // namespace game
