/*
 * Builds the in-memory configuration texts for the save tests, a ladder of items whose price
 * triples at each level and a short quest list, and hands out one shared read-only source for
 * them.
 */
#include <string>

#include "tests/game/core/ConfigsTestSources.h"
#include "tests/game/persistence/SaveTestWorld.h"

namespace game::savetest {

const IConfigTextSource& SaveTestTexts() {
    // The lambda fills the source on the first call and the static then lives until the program
    // ends, so the test world's options can hold its address.
    static const configtest::MemoryTextSource source = [] {
        configtest::MemoryTextSource s;
        s.Put("GameItems.json", R"({"GameItems":[
            {"Name":"Hatchling","Level":1,"Price":"100"},
            {"Name":"Whelp","Level":2,"Price":"300"},
            {"Name":"Drake","Level":3,"Price":"900"},
            {"Name":"Wyvern","Level":4,"Price":"2,700"},
            {"Name":"Wyrm","Level":5,"Price":"8,100"},
            {"Name":"Elder","Level":6,"Price":"24,300"}]})");
        // Two daily quests and three achievements unlocked at rising levels,
        // listed out of id order.
        s.Put("Balance.json", R"({"QuestsInfo":[
            {"Id":1,"QuestType":"Daily","UnlockedAtLevel":1},
            {"Id":2,"QuestType":"Daily","UnlockedAtLevel":0},
            {"Id":11,"QuestType":"Achievement","UnlockedAtLevel":5},
            {"Id":10,"QuestType":"Achievement","UnlockedAtLevel":3},
            {"Id":12,"QuestType":"Achievement","UnlockedAtLevel":8}]})");
        return s;
    }();
    return source;
}

}  // namespace game::savetest
