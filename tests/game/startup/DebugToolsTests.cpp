/*
 * Tests the developer tools from the inside out: the parsers that turn typed text into amounts and
 * tournament settings, the panel that acts on them, the on-screen log and the frame-rate display.
 * The parsers are called without a scene and must log one error for each refusal. The panel runs
 * on a small test world with a real player and save file, while quitting and starting a tournament
 * are replaced by callbacks that only record. The log and frame-rate tests feed lines or frames in
 * and read the text that results.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/economy/PlayerInfoController.h"
#include "game/startup/DebugManager.h"
#include "game/startup/DebugToolsWiring.h"
#include "game/startup/DebugUiLogger.h"
#include "game/startup/HUDFPS.h"
#include "tests/game/testing/GameTestWorld.h"

namespace game {
namespace {

using engine::LogLevel;

// The release presets refuse the tools (CMakeLists.txt) and the release executable is checked
// for them after linking (cmake/CheckNoDebugTools.cmake); this build is a development one.
TEST(DebugTools, AreInDevelopmentBuildsOnly) { EXPECT_TRUE(DebugToolsBuilt()); }

struct CrystalsCase {
    const char* name;
    const char* text;
    // Empty means that the text is refused.
    std::optional<int> value;
};

class DebugCrystals : public ::testing::TestWithParam<CrystalsCase> {};

TEST_P(DebugCrystals, OnlyAWholeNonNegativeAmountIsGiven) {
    engine::LogCapture logs;
    EXPECT_EQ(DebugManager::ParseHardCurrency(GetParam().text), GetParam().value);
    // Tests whether the optional holds a value, not the value itself, so an accepted 0 also
    // expects no error.
    EXPECT_EQ(logs.Count(LogLevel::Error), GetParam().value ? 0 : 1);
}

// Both ends of the range 0 to 1000000 are accepted and the first number beyond each side's rule is
// not. The text must be a number as a whole: "12abc" is refused rather than read as 12.
INSTANTIATE_TEST_SUITE_P(
    Texts, DebugCrystals,
    ::testing::Values(CrystalsCase{"Zero", "0", 0}, CrystalsCase{"Some", "150", 150},
                      CrystalsCase{"Most", "1000000", 1000000}, CrystalsCase{"Negative", "-5", std::nullopt},
                      CrystalsCase{"TooMany", "1000001", std::nullopt}, CrystalsCase{"Empty", "", std::nullopt},
                      CrystalsCase{"LoneMinus", "-", std::nullopt}, CrystalsCase{"Words", "12abc", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct MoneyCase {
    const char* name;
    const char* text;
    // Otherwise the text that the parsed number prints, which may differ from what was typed.
    const char* value;  // null: refused
};

class DebugMoney : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(DebugMoney, OnlyABigNumberIsGiven) {
    engine::LogCapture logs;
    const auto money = DebugManager::ParseMoney(GetParam().text);
    if (GetParam().value) {
        ASSERT_TRUE(money.has_value());
        // Compared through ToString, so "5000" has to come back as "5,000", while "1,234K" prints
        // unchanged.
        EXPECT_EQ(money->ToString(), GetParam().value);
    } else {
        EXPECT_FALSE(money.has_value());
        EXPECT_EQ(logs.Count(LogLevel::Error), 1);
    }
}

// A comma may group the digits but a space may not, and a negative amount is refused even though
// it is a number.
INSTANTIATE_TEST_SUITE_P(Texts, DebugMoney,
                         ::testing::Values(MoneyCase{"Plain", "5000", "5,000"}, MoneyCase{"Short", "1,234K", "1,234K"},
                                           MoneyCase{"Negative", "-1000", nullptr}, MoneyCase{"Empty", "", nullptr},
                                           MoneyCase{"Words", "lots", nullptr}, MoneyCase{"Spaces", "1 000", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RankingCase {
    const char* name;
    // The position gives the meaning: 0 and 1 are an upper and a lower offset, 5 and 6 are the
    // same pair for the bots, and 3 is the number of days already passed.
    std::array<std::string, 7> texts;
    bool accepted;
};

class DebugRanking : public ::testing::TestWithParam<RankingCase> {};

TEST_P(DebugRanking, TheTournamentSettingsAreCheckedTogether) {
    engine::LogCapture logs;
    const auto inputs = DebugManager::ParseRankingInputs(GetParam().texts);
    EXPECT_EQ(inputs.has_value(), GetParam().accepted);
    // A refused set is reported once, however many texts it has.
    EXPECT_EQ(logs.Count(LogLevel::Error), GetParam().accepted ? 0 : 1);
}

// Equal limits pass, as with 1 and 1 or 2 and 2; only an upper one below its lower one is refused.
// Day 6 is the last one accepted and 7 is too many. An empty text does not count as 0.
INSTANTIATE_TEST_SUITE_P(Inputs, DebugRanking,
                         ::testing::Values(RankingCase{"Sound", {"2", "-2", "1", "0", "3", "4", "2"}, true},
                                           RankingCase{"EqualBonuses", {"1", "1", "1", "6", "0", "2", "2"}, true},
                                           RankingCase{"UpperBelowLower", {"-3", "2", "1", "0", "3", "4", "2"}, false},
                                           RankingCase{
                                               "BotsUpperBelowLower", {"2", "-2", "1", "0", "3", "1", "2"}, false},
                                           RankingCase{"NoLevelZeroBots", {"2", "-2", "0", "0", "3", "4", "2"}, false},
                                           RankingCase{"DaysPastTheWeek", {"2", "-2", "1", "7", "3", "4", "2"}, false},
                                           RankingCase{"NegativeCount", {"2", "-2", "1", "0", "-1", "4", "2"}, false},
                                           RankingCase{"NotANumber", {"2", "", "1", "0", "3", "4", "2"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the panel

class DebugPanel : public ::testing::Test {
protected:
    // Brings up a player and a wired panel without launching the game.
    DebugPanel() {
        auto& saves = world.Saves();
        player = std::make_unique<PlayerInfoController>(world.Configs(), world.clock, world.random,
                                                        GameEnvironment::Dragons, &saves.OnNeedToSave);
        saves.LoadNow([&](GameSaveDtoV2& save) { player->LoadGameData(save); });
        // Writes the loaded state out at once, so that a save file exists on disk for the reset
        // test to keep or delete.
        saves.SaveNow();
        // The theme is made from null pointers, as these tests read state and text and render no
        // picture.
        theme = Theme::Make(nullptr, nullptr, nullptr, nullptr);
        // Lasts until the constructor ends, so the panel is wired by Construct before it is
        // activated.
        engine::Scene::ActivationBatch batch(world.scene);
        engine::GameObject* canvas = world.scene.CreateGameObject("Canvas");
        debug = DebugManager::Build(*canvas, theme);
        DebugManager::Collaborators parts;
        parts.PlayerInfo = player.get();
        parts.Saves = &saves;
        // Records the accepted settings instead of starting a tournament, so a test can count the
        // requests and look at their values.
        parts.SetRankingSettings = [this](const DebugManager::RankingInputs& in) { ranking.push_back(in); };
        parts.Quit = [this] { ++quits; };
        debug->Construct(std::move(parts));
    }

    // Put together from the save manager's own constants, so the tests look where the game writes.
    std::filesystem::path SaveFile() const {
        return world.dataFolder.Path() / SaveManager::SaveFileLocalFolderName / SaveManager::SaveFileName;
    }

    // Declared first and so destroyed last: the player uses its configs, clock, random source and
    // save event.
    testing::GameTestWorld world;
    std::unique_ptr<PlayerInfoController> player;
    Theme theme;
    DebugManager* debug = nullptr;
    std::vector<DebugManager::RankingInputs> ranking;
    int quits = 0;
};

TEST_F(DebugPanel, TheButtonShowsAndHidesThePanel) {
    EXPECT_FALSE(debug->IsPanelShown());
    debug->ToggleDebugUi();
    EXPECT_TRUE(debug->IsPanelShown());
    debug->ToggleDebugUi();
    EXPECT_FALSE(debug->IsPanelShown());
}

TEST_F(DebugPanel, ARefusedAmountChangesNothing) {
    const int crystals = player->HardCurrency();
    debug->HardCurrencyToAdd->SetText("-50");  // an integer field keeps the minus
    debug->GivePlayerFreeHardCurrency();
    EXPECT_EQ(player->HardCurrency(), crystals);
    // A valid amount through the same field and handler shows that the refusal came from the value
    // and not from a handler that does nothing.
    debug->HardCurrencyToAdd->SetText("50");
    debug->GivePlayerFreeHardCurrency();
    EXPECT_EQ(player->HardCurrency(), crystals + 50);

    const BigInt money = player->GetCurrentMoney();
    debug->BigIntToParse->SetText("-1K");
    debug->GivePlayerFreeMoney();
    EXPECT_EQ(player->GetCurrentMoney().ToString(), money.ToString());
}

TEST_F(DebugPanel, AnUpperOffsetBelowTheLowerOneStartsNoTournament) {
    // Only the upper offset is typed; the lower one keeps its initial -2, as the last check
    // confirms. So -4 is refused and 3 is accepted.
    debug->RankingFields[0]->SetText("-4");
    debug->GenerateRankinigTable();
    EXPECT_TRUE(ranking.empty());
    debug->RankingFields[0]->SetText("3");
    debug->GenerateRankinigTable();
    ASSERT_EQ(ranking.size(), 1u);
    EXPECT_EQ(ranking[0].GameItemUpperBonus, 3);
    EXPECT_EQ(ranking[0].GameItemLowerBonus, -2);
}

TEST_F(DebugPanel, TheSaveIsResetOnlyAfterTheSecondTap) {
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    debug->ResetSaveFile();
    EXPECT_TRUE(debug->IsResetAsked());
    EXPECT_TRUE(std::filesystem::exists(SaveFile())) << "asked, not done";
    // Cancelling withdraws the question, so the confirmation that follows has nothing to confirm.
    debug->CancelResetSaveFile();
    debug->ConfirmResetSaveFile();
    EXPECT_TRUE(std::filesystem::exists(SaveFile())) << "a confirmation without the question does nothing";
    EXPECT_EQ(quits, 0);

    // The question has to be asked anew; only then does confirming delete the file and quit, once.
    debug->ResetSaveFile();
    debug->ConfirmResetSaveFile();
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(quits, 1);
}

TEST_F(DebugPanel, CompareLogsTheResult) {
    engine::LogCapture logs;
    debug->TestCompare();
    // 1,500K is 1.5 million and so less than 2M, although its leading digits are larger: the units
    // must count in the comparison.
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Compare(1,500K, 2M): -1"));
}

// ---------------------------------------------------------------- the on-screen log

TEST(DebugUiLoggerFormat, ShowsAGlimpseNeverARecordOrASecret) {
    // Texts that must not appear on screen; each occurrence is replaced by three asterisks.
    const std::vector<std::string> secrets{"huceds8hgaobd5vi", "ca-app-pub-123"};
    // An empty result means that the line is not shown at all, which is the rule for warnings.
    EXPECT_EQ(DebugUiLogger::Format(LogLevel::Warning, "careful", secrets), std::nullopt);
    EXPECT_EQ(DebugUiLogger::Format(LogLevel::Info, "Saved.", secrets), "Info: Saved.");
    EXPECT_EQ(DebugUiLogger::Format(LogLevel::Error, "login huceds8hgaobd5vi failed for ca-app-pub-123", secrets),
              "Error: login *** failed for ***");
    // Whatever stands between the braces is cut, so player data in a logged record does not reach
    // the screen.
    EXPECT_EQ(DebugUiLogger::Format(LogLevel::Info, "Save: {\"HardCurrency\":5,\"RateUsCompleted\":true}", secrets),
              "Info: Save: {...}");
    const auto longLine = DebugUiLogger::Format(LogLevel::Info, std::string(500, 'a'), secrets);
    ASSERT_TRUE(longLine.has_value());
    // The limit counts the message alone. The prefix and three further characters come on top of
    // it.
    EXPECT_EQ(longLine->size(), std::string("Info: ").size() + DebugUiLogger::MaxLineCharacters + 3);
}

class OnScreenLog : public ::testing::Test {
protected:
    OnScreenLog() {
        engine::Scene::ActivationBatch batch(world.scene);
        engine::GameObject* object = world.scene.CreateGameObject("Log");
        // The text and the logger share one object, and the batch keeps both from activating until
        // Construct has supplied the field and the secret.
        field = object->AddComponent<engine::Text>();
        logger = object->AddComponent<DebugUiLogger>();
        logger->Construct(field, {"secret-password"});
    }

    testing::GameTestWorld world;
    engine::Text* field = nullptr;
    DebugUiLogger* logger = nullptr;
};

TEST_F(OnScreenLog, KeepsTheLastTenLinesWithoutRepeatsOrWarnings) {
    engine::Log::Info("first");
    engine::Log::Info("first");
    engine::Log::Warning("not shown");
    for (int i = 0; i < 11; ++i) engine::Log::Info("line " + std::to_string(i));
    engine::Log::Error("password secret-password refused");
    // The displayed text is read only after a frame has run.
    world.StepFrames(1);
    ASSERT_EQ(logger->Messages().size(), 10u);
    EXPECT_EQ(logger->Messages().front(), "Info: line 2");
    EXPECT_EQ(logger->Messages().back(), "Error: password *** refused");
    // Checks the text on screen as well as the stored messages, since the field is what a person
    // sees.
    EXPECT_EQ(field->GetText().find("secret-password"), std::string::npos);
    EXPECT_EQ(field->GetText().find("Warning"), std::string::npos);
    EXPECT_EQ(field->GetText().substr(field->GetText().size() - 1), "\n");
}

TEST_F(OnScreenLog, WithoutAFieldItSaysSoOnce) {
    // A second Construct takes away the field that the fixture supplied.
    logger->Construct(nullptr, {});
    engine::LogCapture logs;
    engine::Log::Info("something");
    world.StepFrames(5);
    EXPECT_EQ(logs.Count(LogLevel::Error), 2) << "once for the line, once more when it hears itself; then dropped";
    // More frames without a new line must add no errors, or the log would fill up frame by frame.
    world.StepFrames(5);
    EXPECT_EQ(logs.Count(LogLevel::Error), 2);
}

TEST_F(OnScreenLog, StopsListeningWhenHidden) {
    logger->GetGameObject()->SetActive(false);
    // Lines logged while the object is inactive are lost, not queued: activating it again does not
    // bring them back.
    engine::Log::Info("while hidden");
    logger->GetGameObject()->SetActive(true);
    world.StepFrames(1);
    EXPECT_TRUE(logger->Messages().empty());
}

// ---------------------------------------------------------------- the frame rate

TEST(HUDFPSDisplay, ShowsTheMeanRateInItsColour) {
    testing::GameTestWorld world;
    engine::Text* text = nullptr;
    HUDFPS* fps = nullptr;
    {
        // The block ends before the first tick, so the display is active with its text field set
        // when frames begin to arrive.
        engine::Scene::ActivationBatch batch(world.scene);
        engine::GameObject* object = world.scene.CreateGameObject("Fps");
        text = object->AddComponent<engine::Text>();
        fps = object->AddComponent<HUDFPS>();
        fps->Construct(text);
    }
    // Forty frames of 1/60 s make about 0.67 s, long enough for a mean rate to be written.
    for (int i = 0; i < 40; ++i) world.scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(text->GetText(), "FPS: 60.0");
    EXPECT_EQ(fps->CurrentColor().g, 1.0f);
    for (int i = 0; i < 40; ++i) world.scene.Tick(1.0f / 20.0f);  // the last windows hold slow frames only
    EXPECT_EQ(text->GetText(), "FPS: 20.0");
    // At 20 frames per second the colour has no green left, while at 60 green was at its full
    // value.
    EXPECT_EQ(fps->CurrentColor().r, 1.0f);
    EXPECT_EQ(fps->CurrentColor().g, 0.0f);
}

}  // namespace
}  // namespace game
