/*
 * Checks how translated texts are looked up, filled in and loaded, using small JSON tables written
 * inline. The first cases call the static fill-in function directly. The fixture cases look terms
 * up in an English and a German table, where a lookup tries the current language, then English,
 * and at last gives back the key itself. Misses and damaged tables show up as log lines, so the
 * fixture captures the log beside the tables. The final test follows the same path from a zip
 * bundle on disk.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/TempFolder.h"
#include "ZipWriter.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/Localization.h"
#include "engine/core/Log.h"

using engine::testing::TempFolder;

using engine::Localization;
using engine::LogCapture;
using engine::LogLevel;
using engine::TermParams;

namespace {

TEST(LocalizationParameters, NamedParametersAreFilledIn) {
    struct Case {
        const char* text;
        TermParams params;
        const char* expected;
    };
    // Filled-in text is not scanned again: with A set to {B} and B to boom, "Value {A}" gives
    // "Value {B}". In {{A}} the outer braces stay as plain text, giving {1}. Names without a
    // matching parameter, including those that differ only in case, are left as written, while an
    // empty name is a key like others.
    const std::vector<Case> cases = {
        {"Level {LEVEL}!", {{"LEVEL", "7"}}, "Level 7!"},
        {"{GOLD} gold in {TIME}", {{"TIME", "01:02:03"}, {"GOLD", "1.5K"}}, "1.5K gold in 01:02:03"},
        {"{N} and {N} again", {{"N", "2"}}, "2 and 2 again"},
        {"Day {DAY}, {PERCENT}%", {{"DAY", "3"}}, "Day 3, {PERCENT}%"},
        {"No placeholders", {{"X", "1"}}, "No placeholders"},
        {"Value {A}", {{"A", "{B}"}, {"B", "boom"}}, "Value {B}"},
        {"{{A}} and {unclosed", {{"A", "1"}}, "{1} and {unclosed"},
        {"Empty {}", {{"", "nothing"}}, "Empty nothing"},
        {"Café {NAME} 🐉", {{"NAME", "Ünïcode"}}, "Café Ünïcode 🐉"},
        {"Case {level}", {{"LEVEL", "1"}}, "Case {level}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Localization::FillParameters(c.text, c.params), c.expected) << c.text;
    }
}

class LocalizationTest : public ::testing::Test {
protected:
    // No language is chosen here, so tests start in English. German has no entry for Only, which
    // the fallback check relies on. A failed ASSERT in SetUp keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(_loc.AddLanguage("English", R"({"LevelUp": "Level {LEVEL}!", "Only": "English only"})"));
        ASSERT_TRUE(_loc.AddLanguage("German", R"({"LevelUp": "Stufe {LEVEL}!"})"));
    }
    Localization _loc;
    LogCapture _log;
};

TEST_F(LocalizationTest, TranslatesInTheCurrentLanguageWithFallback) {
    EXPECT_EQ(_loc.CurrentLanguage(), "English");
    EXPECT_EQ(_loc.Translate("LevelUp", {{"LEVEL", "5"}}), "Level 5!");
    int changes = 0;
    // The callback refers to changes, which is declared first and therefore outlives the
    // subscription.
    auto subscription = _loc.OnLanguageChanged.Subscribe([&] { ++changes; });
    EXPECT_TRUE(_loc.SetLanguage("German"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(_loc.Translate("LevelUp", {{"LEVEL", "5"}}), "Stufe 5!");
    EXPECT_EQ(_loc.Translate("Only"), "English only") << "a term missing in German falls back to English";
    // A refused switch keeps German and must not notify, so the count stays at 1.
    EXPECT_FALSE(_loc.SetLanguage("Klingon"));
    EXPECT_EQ(_loc.CurrentLanguage(), "German");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "Localization has no language Klingon; keeping German."));
    EXPECT_EQ(_loc.Languages(), (std::vector<std::string>{"English", "German"}));
}

TEST_F(LocalizationTest, AMissingTermShowsItsKeyAndIsLoggedOnce) {
    const engine::ITermSource& source = _loc;
    EXPECT_EQ(source.Translate("NoSuchTerm", {{"LEVEL", "1"}}), "NoSuchTerm");
    EXPECT_EQ(source.Translate("NoSuchTerm", {}), "NoSuchTerm");
    EXPECT_EQ(source.Translate("OtherTerm", {}), "OtherTerm");
    // Three lookups give two lines: the list is compared whole, so a second warning for NoSuchTerm
    // would fail here.
    EXPECT_EQ(_log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Localization term NoSuchTerm is missing in English.",
                                        "Localization term OtherTerm is missing in English."}));
    EXPECT_FALSE(_loc.HasTerm("NoSuchTerm"));
    // A table that brings the term in ends the miss.
    ASSERT_TRUE(_loc.AddLanguage("English", R"({"NoSuchTerm": "Found"})"));
    EXPECT_EQ(_loc.Translate("NoSuchTerm"), "Found");
}

TEST_F(LocalizationTest, DamagedTablesAreLoggedAndKeepWhatIsThere) {
    EXPECT_FALSE(_loc.AddLanguage("English", "{ broken"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Localization table English is malformed: not a JSON object."));
    EXPECT_EQ(_loc.Translate("Only"), "English only") << "a broken table replaces nothing";

    // Damage to single terms costs only those terms. The table is still accepted, each wrong entry
    // gets its own error, and Good stays usable, unlike the unparsable table above, which is
    // refused whole.
    EXPECT_TRUE(_loc.AddLanguage("French", R"({"Good": "Bon", "Number": 5, "List": ["a"]})"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Localization table French: term Number is not a text."));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Localization table French: term List is not a text."));
    ASSERT_TRUE(_loc.SetLanguage("French"));
    EXPECT_EQ(_loc.Translate("Good"), "Bon");
}

TEST(LocalizationFromBundle, LoadsEveryListedLanguage) {
    TempFolder temp;
    ZipWriter zip;
    // Maps each language name to the path of its table inside the zip; the paths must match the
    // entries added next.
    zip.Add("bundle.json", R"({"localization": {"English": "loc/English.json", "Spanish": "loc/Spanish.json"}})");
    zip.Add("loc/English.json", R"({"Hi": "Hi {NAME}"})");
    zip.Add("loc/Spanish.json", R"({"Hi": "Hola {NAME}"})");
    TempFolder::Write(temp.Path() / "b", zip.Finish());
    auto bundle = engine::ContentBundle::Open(temp.Path() / "b");
    ASSERT_NE(bundle, nullptr);
    Localization loc;
    // The result is the number of languages loaded, here English and Spanish.
    EXPECT_EQ(loc.AddLanguagesFrom(*bundle), 2);
    ASSERT_TRUE(loc.SetLanguage("Spanish"));
    EXPECT_EQ(loc.Translate("Hi", {{"NAME", "Ana"}}), "Hola Ana");
}

}  // namespace
