/*
 * Opens each world's shipped bundle through ContentBundle and asks it for what the configuration
 * and RequiredContent name. The fixture opens a fresh bundle for each test, and Text parses the
 * bundle's own configuration, which then drives the lookups of skeletons, sprites, clips and
 * terms. The last test goes further and compares the skeletons the runtime built with the JSON
 * they came from, while a log capture counts errors and warnings.
 */
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/Localization.h"
#include "engine/render/Atlas.h"
#include "tests/tools/contentc/RequiredContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace fs = std::filesystem;
using engine::ContentBundle;
using Json = nlohmann::json;

namespace {

// The shipped bundles opened the way the game opens them.
class ContentBundleTests : public ::testing::TestWithParam<RequiredContent::World> {
protected:
    // A fatal failure here keeps the test body from running, so the tests use _bundle without
    // checking it again. The null check must come before IsLoaded.
    void SetUp() override {
        _bundle = ContentBundle::Open(fs::path(GAME_SHIPPED_DIR) / "IdlerBundles" / ("maincontent_" + GetParam().folder));
        ASSERT_NE(_bundle, nullptr);
        ASSERT_TRUE(_bundle->IsLoaded());
    }
    // A missing text gives a null value instead of an exception. Indexing that null yields another
    // null of size 0, so the size assertions in the tests report it.
    Json Text(const std::string& name) {
        const auto text = _bundle->GetText(name);
        return text ? Json::parse(*text) : Json();
    }
    std::unique_ptr<ContentBundle> _bundle;
};

}  // namespace

TEST_P(ContentBundleTests, FindsEveryCreatureSkeletonAnimationAndFlier) {
    EXPECT_EQ(_bundle->Name(), "maincontent_" + GetParam().folder);
    const auto items = Text("GameItems.json")["GameItems"];
    // Without a minimum, an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_GE(items.size(), 2u);
    const auto skeletons = _bundle->GetAtlas("Skeletons");
    const auto fliers = _bundle->GetAtlas("GameItems");
    ASSERT_NE(skeletons, nullptr);
    ASSERT_NE(fliers, nullptr);
    for (const auto& item : items) {
        // AnimationName is the key that ties a configured item to its skeleton, while
        // TopDownViewSpriteName ties it to a sprite in the GameItems atlas.
        const auto name = item["AnimationName"].get<std::string>();
        const auto skeleton = _bundle->GetSkeletonJson(name);
        // This one is fatal because the lines below dereference the optional.
        ASSERT_TRUE(skeleton.has_value()) << name;
        EXPECT_TRUE((*skeleton)["animations"].contains("idle")) << name;
        EXPECT_TRUE((*skeleton)["animations"].contains("animation")) << name;
        const auto atlasTag = (*skeleton)["atlas"].get<std::string>();
        EXPECT_EQ(atlasTag, "Skeletons") << name;
        for (const auto& [key, attachment] : (*skeleton)["attachments"].items())
            EXPECT_TRUE(skeletons->Contains(attachment["sprite"].get<std::string>())) << key;
        EXPECT_TRUE(fliers->Contains(item["TopDownViewSpriteName"].get<std::string>())) << item["TopDownViewSpriteName"];
    }
}

TEST_P(ContentBundleTests, FindsEveryFixedSpriteAndUpgradeIcon) {
    const auto main = _bundle->GetAtlas("MainUiItems");
    const auto dynamic = _bundle->GetAtlas("DynamicUi");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(dynamic, nullptr);
    for (const auto* list : {&GetParam().platforms, &GetParam().backgrounds, &RequiredContent::kInterfaceSprites})
        for (const auto& name : *list) EXPECT_TRUE(main->Contains(name)) << name;
    const auto balance = Text("Balance.json");
    // Entry 0 needs no icon, so counting starts at 1: a table of 5 entries requires icons 1 to 4.
    for (size_t r = 1; r < balance["IncomeUpgradeMultipliersByLevel"].size(); ++r)
        EXPECT_TRUE(dynamic->Contains("airlane icon lvl " + std::to_string(r))) << r;
    for (size_t r = 1; r < balance["ShopDiscountUpgradeMultipliersByLevel"].size(); ++r)
        EXPECT_TRUE(dynamic->Contains("discount icon lvl " + std::to_string(r))) << r;
}

TEST_P(ContentBundleTests, FindsEveryClipTermAndFont) {
    const auto audio = Text("AudioConfig.json")["AudioClipInfoList"];
    // Only the number of entries is compared here, so an id added to kSoundIds also needs an entry
    // in each world's AudioConfig.json.
    ASSERT_EQ(audio.size(), RequiredContent::kSoundIds.size());
    for (const auto& entry : audio) EXPECT_NE(_bundle->GetAudioClip(entry["ClipName"].get<std::string>()), nullptr) << entry;

    engine::Localization localization;
    const auto table = _bundle->GetLocalizationText("English");
    ASSERT_TRUE(table.has_value());
    // The table has to be added before the HasTerm checks, since this local Localization starts
    // without the bundle's terms.
    ASSERT_TRUE(localization.AddLanguage("English", *table));
    for (const auto& term : RequiredContent::kTerms) EXPECT_TRUE(localization.HasTerm(term)) << term;
    const auto quests = Text("Balance.json")["QuestsInfo"];
    for (const auto& quest : quests) {
        // A quest's Text is looked up as a term, not shown as it stands.
        EXPECT_TRUE(localization.HasTerm(quest["Text"].get<std::string>())) << quest["Text"];
    }
    for (const char* font : {"DejaVuSans", "DejaVuSans-Bold"}) EXPECT_NE(_bundle->GetFont(font), nullptr) << font;
}

// The skeleton runtime takes every rig without a complaint: no part is dropped
// as malformed and every attachment finds its sprite.
TEST_P(ContentBundleTests, SkeletonRuntimeAcceptsEveryRigWhole) {
    // Declared ahead of the loads, so that what they log is there for the two counts at the end.
    engine::LogCapture log;
    const auto items = Text("GameItems.json")["GameItems"];
    ASSERT_GE(items.size(), 2u);
    for (const auto& item : items) {
        const auto name = item["AnimationName"].get<std::string>();
        const auto data = _bundle->GetSkeletonData(name);
        ASSERT_NE(data, nullptr) << name;
        const auto json = *_bundle->GetSkeletonJson(name);
        // The JSON is the reference: if it lists 12 bones and the runtime keeps 11, one was
        // dropped while loading.
        EXPECT_EQ(data->Bones().size(), json["bones"].size()) << name;
        EXPECT_EQ(data->Slots().size(), json["slots"].size()) << name;
        for (const char* animation : {"idle", "animation"}) {
            const auto* anim = data->FindAnimation(animation);
            ASSERT_NE(anim, nullptr) << name << " " << animation;
            EXPECT_GT(anim->duration, 0.0f) << name;
            EXPECT_FALSE(anim->bones.empty()) << name;
            EXPECT_FALSE(anim->slots.empty()) << name << ": no blink";
        }
        // A null resolved pointer means the attachment did not get its sprite from an atlas.
        for (const auto& [key, attachment] : data->Attachments()) EXPECT_NE(attachment.resolved, nullptr) << key;
    }
    // The first captured message is added to the failure text, and the empty test keeps [0] off an
    // empty list.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Texts(engine::LogLevel::Error).empty() ? "" : log.Texts(engine::LogLevel::Error)[0]);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << (log.Texts(engine::LogLevel::Warning).empty() ? "" : log.Texts(engine::LogLevel::Warning)[0]);
}

// The folder becomes the suffix of each test's name, so failures show which world they belong to.
INSTANTIATE_TEST_SUITE_P(Worlds, ContentBundleTests, ::testing::ValuesIn(RequiredContent::kWorlds),
                         [](const auto& info) { return info.param.folder; });
