#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/economy/EconomyFixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// Wiring that forgets a collaborator must say which one: the game would run
// on without its sounds or windows and nobody would notice.
class WiringTest : public EconomyTest {
protected:
    std::vector<std::string> WarningsOfConstruct(const PlayerInfoCollaborators& collaborators) {
        return LinesOfConstruct(collaborators, engine::LogLevel::Warning);
    }
    std::vector<std::string> LinesOfConstruct(const PlayerInfoCollaborators& collaborators, engine::LogLevel level) {
        engine::LogCapture capture;
        PlayerInfoController fresh(FixtureConfigs(), clock, random, GameEnvironment::Dragons);
        fresh.Construct(collaborators);
        return capture.Texts(level);
    }
    PlayerInfoCollaborators All() { return {&board, &mainScreen, &audio, &windows, &tutorial, &bots, &skins}; }
};

TEST_F(WiringTest, EachLeftOutCollaboratorIsNamedOnce) {
    struct Case {
        void (*leaveOut)(PlayerInfoCollaborators&);
        const char* warning;
    };
    const Case cases[] = {
        {[](auto& c) { c.Board = nullptr; }, "board"},
        {[](auto& c) { c.MainScreen = nullptr; }, "main screen"},
        {[](auto& c) { c.Audio = nullptr; }, "audio player"},
        {[](auto& c) { c.GameItemWindows = nullptr; }, "creature windows"},
        {[](auto& c) { c.Tutorial = nullptr; }, "tutorial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        auto collaborators = All();
        c.leaveOut(collaborators);
        EXPECT_THAT(WarningsOfConstruct(collaborators),
                    ElementsAre("PlayerInfoController is wired without the " + std::string(c.warning) +
                                "; its calls are skipped."));
    }
}

// The event bots and the skins catalog do not exist yet in every build: a first start must not
// look broken, so their absence is one info line naming both, and never a warning.
TEST_F(WiringTest, PartsThatComeLaterAreNamedInOneInfoLine) {
    auto collaborators = All();
    collaborators.EventBots = nullptr;
    EXPECT_TRUE(WarningsOfConstruct(collaborators).empty());
    EXPECT_THAT(LinesOfConstruct(collaborators, engine::LogLevel::Info),
                ElementsAre("PlayerInfoController runs without the event bots for now; their calls are skipped."));
    collaborators.Skins = nullptr;
    EXPECT_THAT(LinesOfConstruct(collaborators, engine::LogLevel::Info),
                ElementsAre("PlayerInfoController runs without the event bots and the skins catalog for now; their "
                            "calls are skipped."));
}

TEST_F(WiringTest, FullWiringIsQuietAndEmptyWiringNamesAllSeven) {
    EXPECT_TRUE(WarningsOfConstruct(All()).empty());
    EXPECT_TRUE(LinesOfConstruct(All(), engine::LogLevel::Info).empty());
    EXPECT_EQ(WarningsOfConstruct({}).size(), 5u);
    EXPECT_EQ(LinesOfConstruct({}, engine::LogLevel::Info).size(), 1u);
}

TEST_F(WiringTest, WithoutCollaboratorsAPurchaseIsRefusedAndAMergeStillCounts) {
    PlayerInfoController bare(FixtureConfigs(), clock, random, GameEnvironment::Dragons);
    bare.Construct({});
    auto save = QuietSave("1000");
    bare.LoadGameData(save);
    // No board means no free cell: the money stays.
    EXPECT_FALSE(bare.BuyGameItem(1));
    EXPECT_EQ(bare.GetCurrentMoney(), BigInt(1000));
    // The merge reports level 2, and the best level has to follow although no board, sound or
    // window is there to react.
    FakeGameItem two(2);
    bare.GameItemMerged(two, 2);
    EXPECT_EQ(bare.MaxGameItemLevelReached(), 2);
}

}  // namespace
}  // namespace game::testing
