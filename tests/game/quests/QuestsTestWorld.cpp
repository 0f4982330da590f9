/*
 * Sets up a player and its quests over the shipped configuration texts and takes them through a
 * load. The texts are read when the world is built and answered from memory afterwards. Restart
 * replaces saves, player and quests, while the texts, the clock and the save folder's world stay.
 */
#include "tests/game/quests/QuestsTestWorld.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace game::questtest {

namespace {

std::string WorldFile(const std::string& name) {
    std::ifstream in(std::string(PROJECT_SOURCE_ROOT) + "/content/dragons/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

testing::GameTestWorld::Options WorldOptions(const IConfigTextSource& texts, engine::TimeSpan offset) {
    testing::GameTestWorld::Options options;
    options.ConfigTexts = &texts;
    options.Offset = offset;
    return options;
}

}  // namespace

QuestConfigTexts::QuestConfigTexts(std::optional<nlohmann::json> quests) {
    // Parsing throws on empty text, which is what WorldFile returns for a file it can't open, so a
    // missing balance file stops the setup here.
    auto balance = nlohmann::json::parse(WorldFile("Balance.json"));
    if (quests) balance["QuestsInfo"] = *quests;
    _balance = balance.dump();
    _items = WorldFile("GameItems.json");
}

std::optional<std::string> QuestConfigTexts::GetTextAsset(std::string_view name) const {
    if (name == "Balance.json") return _balance;
    if (name == "GameItems.json") return _items;
    return std::nullopt;
}

QuestsWorld::QuestsWorld(std::optional<nlohmann::json> questTable, engine::TimeSpan offset)
    : texts(std::move(questTable)), world(WorldOptions(texts, offset)) {
    Restart();
}

void QuestsWorld::Restart() {
    // Quests refer to the player and the player to the event inside saves, so they go in that
    // order before saves is replaced.
    quests.reset();
    player.reset();
    saves = world.NewSaves();
    player = std::make_unique<PlayerInfoController>(world.Configs(), world.clock, world.random,
                                                    GameEnvironment::Dragons, &saves->OnNeedToSave);
    quests = std::make_unique<QuestsManager>(*player, world.Configs());
    saves->LoadNow([this](GameSaveDtoV2& save) { player->LoadGameData(save); });
}

PlayerQuestInfo& QuestsWorld::Entry(int questId) {
    PlayerQuestInfo* entry = quests->FindEntry(questId);
    if (!entry) {
        ADD_FAILURE() << "quest " << questId << " is not active";
        // ADD_FAILURE doesn't leave the function, so a reference is still owed.
        static PlayerQuestInfo none;
        return none;
    }
    return *entry;
}

void QuestsWorld::Merge(int newLevel) {
    FakeGameItem item(newLevel);
    player->GameItemMerged(item, newLevel);
}

}  // namespace game::questtest
