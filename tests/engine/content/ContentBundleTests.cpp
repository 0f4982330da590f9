/*
 * Builds small zip archives in memory, writes them to a temporary folder and opens them through
 * ContentBundle or step by step through ContentBundleLoader. The fixture tests share one pattern:
 * act on a bundle, then check both the returned value and the messages gathered by LogCapture,
 * since a failed lookup yields an empty result plus a logged error rather than an exception.
 * TestArchive supplies a bundle that mixes good entries with deliberately broken ones, so one
 * archive serves the success, failure, unload and loader tests. PhysFsSession::LiveSessions is
 * checked where a failed open or a destroyed bundle must give its session back. The last test
 * works without the fixture and opens real bundles from the shipped folder, skipping itself when
 * there are none.
 */
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/TempFolder.h"
#include "ZipWriter.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/ContentBundleLoader.h"
#include "engine/content/PhysFsSession.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Atlas.h"
#include "engine/render/Font.h"
#include "engine/render/ImageCodec.h"

using engine::testing::TempFolder;

using engine::ContentBundle;
using engine::ContentBundleLoader;
using engine::LogCapture;
using engine::LogLevel;
using Kind = engine::ContentBundle::Kind;

namespace {

// Several entries are wrong on purpose. Gone.json is listed but TestArchive never adds it,
// Escape.json points above the archive root, and the Broken atlas and the bad skeleton exist but
// hold invalid JSON. The name differs from the file name the fixture uses, so a test can tell
// which of the two a message carries.
const char* const Index = R"({
  "name": "test_bundle",
  "formatVersion": 1,
  "texts": { "Balance.json": "texts/Balance.json", "Gone.json": "texts/Gone.json",
             "Escape.json": "../outside.json" },
  "atlases": { "Ui": "atlases/Ui.json", "Broken": "atlases/Broken.json" },
  "skeletons": { "dragon_1": "skeletons/dragon_1.json", "bad": "skeletons/bad.json" },
  "audio": { "click": "audio/click.wav" },
  "fonts": { "Sans": "fonts/Sans.ttf" },
  "localization": { "English": "loc/English.json" }
})";

// A 4x2 page: left half red, right half blue.
std::string PagePng(const TempFolder& temp) {
    // The two colours split at x = 2, matching the "red" and "blue" sprite rectangles in
    // TestArchive. Pixel (0, 1) must therefore decode red and (3, 0) blue.
    engine::PixelImage image(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) image.Set(x, y, x < 2 ? engine::Color32{255, 0, 0, 255} : engine::Color32{0, 0, 255, 255});
    // The PNG is saved to a file and read back, because the zip entry needs the encoded bytes in
    // memory.
    const auto file = temp.Path() / "page.png";
    EXPECT_TRUE(engine::ImageCodec::SavePng(image, file.string()));
    return TempFolder::Read(file);
}

// The result is the same on each call, so the decoding test can call this again to learn how many
// bytes the clip from the archive should have.
std::string WavBytes() {
    const auto clip = engine::AudioClip::FromSamples("click", std::vector<float>(64, 0.25f));
    return {clip->Bytes().begin(), clip->Bytes().end()};
}

// Entry names must match the paths in Index, except for the entries meant to be unreadable. The
// folder is needed just for the detour PagePng takes through a file.
std::string TestArchive(const TempFolder& temp) {
    ZipWriter zip;
    zip.Add("bundle.json", Index);
    zip.Add("texts/Balance.json", R"({"Levels": 3})");
    zip.Add("atlases/Ui.json", R"({"pages": ["atlases/Ui_0.png"], "sprites": [
        {"name": "red", "page": 0, "x": 0, "y": 0, "w": 2, "h": 2},
        {"name": "blue", "page": 0, "x": 2, "y": 0, "w": 2, "h": 2}]})");
    zip.Add("atlases/Ui_0.png", PagePng(temp));
    zip.Add("atlases/Broken.json", "{ not json");
    // The attachment is called dragon_1/body but its sprite is "blue" in atlas "Ui". Finding the
    // sprite therefore depends on following the "sprite" and "atlas" fields, not on the
    // attachment's own name.
    zip.Add("skeletons/dragon_1.json", R"({"name": "dragon_1", "atlas": "Ui",
        "bones": [{"name": "root", "parent": null, "x": 0, "y": 0}],
        "slots": [{"name": "body", "bone": "root", "attachment": "dragon_1/body"}],
        "attachments": {"dragon_1/body": {"sprite": "blue"}},
        "animations": {"idle": {"duration": 1.0}}})");
    zip.Add("skeletons/bad.json", "[1, 2");
    zip.Add("audio/click.wav", WavBytes());
    zip.Add("fonts/Sans.ttf", "TTF-BYTES");
    zip.Add("loc/English.json", R"({"Hello": "Hello {NAME}"})");
    return zip.Finish();
}

// Bundles and loaders are locals of the test bodies, so they are destroyed before the fixture's
// folder and log capture.
class ContentBundleTest : public ::testing::Test {
protected:
    // The file name matters: messages use it as the bundle's name until an index has supplied one,
    // and afterwards too if the index has no name.
    std::filesystem::path WriteBundle(const std::string& fileName, const std::string& bytes) {
        const auto file = _temp.Path() / fileName;
        TempFolder::Write(file, bytes);
        return file;
    }
    // The file is maincontent_test while the index says test_bundle, so messages from a bundle
    // opened here are expected to say test_bundle.
    std::unique_ptr<ContentBundle> OpenTestBundle() {
        return ContentBundle::Open(WriteBundle("maincontent_test", TestArchive(_temp)));
    }

    TempFolder _temp;
    LogCapture _log;
};

// The cases run from the earliest failure to the latest: no file, no bytes, no archive, no index,
// then an index that is not a JSON object. Each must give null and a message of its own.
TEST_F(ContentBundleTest, BundlesThatCannotBeOpenedAreLoggedWithTheirNameAndGiveNone) {
    struct Case {
        const char* what;
        bool createFile;
        std::string bytes;
        std::string expectedError;
    };
    // Makes an archive with a single entry, so a case can have a valid zip whose only fault is its
    // index.
    auto zipWith = [](std::string_view name, std::string_view data) {
        ZipWriter zip;
        zip.Add(name, data);
        return zip.Finish();
    };
    const std::string missingPath = (_temp.Path() / "broken").string();
    const std::vector<Case> cases = {
        {"missing file", false, "", "Content bundle broken could not be opened: no readable file " + missingPath + "."},
        {"empty file", true, "", "Content bundle broken could not be read from " + missingPath + "."},
        {"not an archive", true, std::string(300, 'x'), "Content bundle broken is not a readable archive"},
        {"no index", true, zipWith("texts/a.json", "{}"), "Content bundle broken has no bundle.json."},
        {"index not JSON", true, zipWith("bundle.json", "{\"texts\": "),
         "Content bundle broken has a malformed bundle.json: not a JSON object."},
        {"index not an object", true, zipWith("bundle.json", "[1]"),
         "Content bundle broken has a malformed bundle.json: not a JSON object."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        _log.Clear();
        // Starting each case without the file keeps the outcome independent of the order of the
        // cases. Removing a path that does not exist is not an error here; the call just returns
        // false.
        std::filesystem::remove(missingPath);
        if (c.createFile) WriteBundle("broken", c.bytes);
        EXPECT_EQ(ContentBundle::Open(missingPath), nullptr);
        EXPECT_TRUE(_log.ContainsSubstring(c.expectedError)) << c.expectedError;
        // One failure gives one error. A second message from a deeper layer would break this even
        // if the expected text were present.
        EXPECT_EQ(_log.Count(LogLevel::Error), 1);
    }
    // A failed open must release any session it started; a leak in one of the cases above would
    // show up in this count.
    EXPECT_EQ(engine::PhysFsSession::LiveSessions(), 0);
}

// The archive with the sizes of `entry` in both its headers replaced by `claimed`.
std::string ClaimSize(std::string archive, std::string_view entry, std::uint32_t claimed) {
    // Writes the value in little-endian order, as zip headers store it: 0x7FFFFFFF becomes the
    // bytes FF FF FF 7F. Overwriting in place keeps the archive's length, so the offsets stored in
    // it stay correct.
    const auto put32 = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i) archive[at + i] = static_cast<char>((claimed >> (8 * i)) & 0xFF);
    };
    // The name can also occur outside headers, for example as a path inside bundle.json, so a
    // match counts only if a header signature stands at the right distance before it. Stepping on
    // by the name's length keeps find from returning the same match again.
    for (std::size_t at = 0; (at = archive.find(entry, at)) != std::string::npos; at += entry.size()) {
        // In a zip the name follows the fixed part of its header: 46 bytes in the central
        // directory, with the uncompressed size at offset 24, and 30 bytes in a local header, with
        // the size at offset 22. The first entry's name starts at 30, so its size lies at byte 22.
        // The comparisons with 46 and 30 come first because the unsigned subtraction would
        // otherwise wrap.
        if (at >= 46 && archive.compare(at - 46, 4, "PK\x01\x02") == 0) put32(at - 46 + 24);
        else if (at >= 30 && archive.compare(at - 30, 4, "PK\x03\x04") == 0) put32(at - 30 + 22);
    }
    return archive;
}

TEST_F(ContentBundleTest, EntriesClaimingMoreThanTheArchiveHoldsAreRefusedByName) {
    // A bundle of some 160 bytes whose index claims almost 4 GB: nothing that
    // large may be allocated, on a phone or a 32-bit device.
    ZipWriter tiny;
    tiny.Add("bundle.json", R"({"name": "tiny", "texts": {"a": "texts/a.json"}})");
    // 0xFFFFFFF0 is 4294967280, the number expected in the message below.
    const std::string damagedIndex = ClaimSize(tiny.Finish(), "bundle.json", 0xFFFFFFF0u);
    EXPECT_LT(damagedIndex.size(), 200u);
    EXPECT_EQ(ContentBundle::Open(WriteBundle("maincontent_tiny", damagedIndex)), nullptr);
    // The index was never read, so the message has to fall back on the file name. Refusing the
    // entry leaves the bundle without a usable index, which is why the "has no bundle.json" error
    // is expected as well.
    EXPECT_TRUE(_log.ContainsSubstring("Content bundle maincontent_tiny: entry bundle.json claims 4294967280 bytes, "
                                       "more than the whole archive holds"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Content bundle maincontent_tiny has no bundle.json."));

    _log.Clear();
    // Here the index is intact and one text is damaged: opening succeeds, and the refusal appears
    // when that text is looked up. 0x7FFFFFFF is 2147483647.
    auto bundle = ContentBundle::Open(WriteBundle("maincontent_test", ClaimSize(TestArchive(_temp),
                                                                              "texts/Balance.json", 0x7FFFFFFFu)));
    ASSERT_NE(bundle, nullptr);
    EXPECT_FALSE(bundle->GetText("Balance.json").has_value());
    EXPECT_TRUE(_log.ContainsSubstring("Content bundle test_bundle: entry texts/Balance.json claims 2147483647 bytes"));
    EXPECT_TRUE(bundle->GetLocalizationText("English").has_value()) << "the other entries still read";
}

TEST_F(ContentBundleTest, ItemsAreFoundByNameAndDecoded) {
    auto bundle = OpenTestBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->Name(), "test_bundle");
    EXPECT_EQ(bundle->FormatVersion(), 1);
    EXPECT_EQ(bundle->GetText("Balance.json"), R"({"Levels": 3})");
    // Index lists Ui before Broken, so the expected order shows that names come back sorted.
    // Broken is included because listing names does not depend on whether the item decodes.
    EXPECT_EQ(bundle->Names(Kind::Atlas), (std::vector<std::string>{"Broken", "Ui"}));

    const auto atlas = bundle->GetAtlas("Ui");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->SpriteCount(), 2);
    ASSERT_EQ(atlas->Pages().size(), 1u);
    const auto& page = atlas->Pages()[0];
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Width(), 4);
    EXPECT_EQ(page->PixelAt(0, 1), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(page->PixelAt(3, 0), (engine::Color32{0, 0, 255, 255}));
    // Compares pointers, so a second decode giving an equal atlas would fail.
    EXPECT_EQ(bundle->GetAtlas("Ui"), atlas) << "atlases are decoded once";

    const auto skeleton = bundle->GetSkeletonJson("dragon_1");
    ASSERT_TRUE(skeleton.has_value());
    EXPECT_EQ((*skeleton)["name"], "dragon_1");
    const auto skeletonData = bundle->GetSkeletonData("dragon_1");
    ASSERT_NE(skeletonData, nullptr);
    const auto* body = skeletonData->FindAttachment("dragon_1/body");
    ASSERT_NE(body, nullptr);
    // Also a pointer comparison: the skeleton must use the sprite of the very atlas the bundle
    // handed out above, not of a separately decoded copy.
    EXPECT_EQ(body->resolved, atlas->TryGetSprite("blue")) << "attachments resolve against the bundle's atlas";
    EXPECT_EQ(bundle->GetSkeletonData("dragon_1"), skeletonData);

    const auto clip = bundle->GetAudioClip("click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Bytes().size(), WavBytes().size());
    EXPECT_EQ(bundle->GetAudioClip("click"), clip);

    const auto font = bundle->GetFont("Sans");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(std::string(font->Bytes()->begin(), font->Bytes()->end()), "TTF-BYTES");

    EXPECT_EQ(bundle->GetLocalizationText("English"), R"({"Hello": "Hello {NAME}"})");
    // The lookups above avoid the broken entries, so merely having them in the index must not log
    // an error.
    EXPECT_EQ(_log.Count(LogLevel::Error), 0);
}

TEST_F(ContentBundleTest, MissingOrUnreadableItemsAreLoggedWithTheirNameAndGiveNone) {
    auto bundle = OpenTestBundle();
    ASSERT_NE(bundle, nullptr);
    struct Case {
        const char* what;
        // Some getters return an optional and others a pointer; negating the result in a lambda
        // lets one table cover both.
        std::function<bool(ContentBundle&)> lookupGaveNone;
        std::string expectedError;
    };
    const std::vector<Case> cases = {
        {"text", [](ContentBundle& b) { return !b.GetText("Missing.json"); },
         "Content bundle test_bundle has no text Missing.json."},
        {"atlas", [](ContentBundle& b) { return !b.GetAtlas("Nope"); }, "Content bundle test_bundle has no atlas Nope."},
        {"skeleton", [](ContentBundle& b) { return !b.GetSkeletonText("dragon_99"); },
         "Content bundle test_bundle has no skeleton data dragon_99."},
        {"audio clip", [](ContentBundle& b) { return !b.GetAudioClip("boom"); },
         "Content bundle test_bundle has no audio clip boom."},
        {"font", [](ContentBundle& b) { return !b.GetFont("Serif"); }, "Content bundle test_bundle has no font Serif."},
        {"language", [](ContentBundle& b) { return !b.GetLocalizationText("Klingon"); },
         "Content bundle test_bundle has no localization table Klingon."},
        {"listed but not in the archive", [](ContentBundle& b) { return !b.GetText("Gone.json"); },
         "Content bundle test_bundle: text Gone.json is listed as texts/Gone.json, which cannot be read."},
        {"path leaving the archive", [](ContentBundle& b) { return !b.GetText("Escape.json"); },
         "Content bundle test_bundle: text Escape.json is listed as ../outside.json, which cannot be read."},
        {"malformed atlas", [](ContentBundle& b) { return !b.GetAtlas("Broken"); },
         "Atlas Broken could not be read: malformed atlas data."},
        {"malformed skeleton", [](ContentBundle& b) { return !b.GetSkeletonJson("bad"); },
         "Content bundle test_bundle: skeleton data bad is malformed."},
    };
    // Puts a real file where ../outside.json would lead if the archive were treated as a folder.
    // Without it the lookup could fail simply because nothing is there, and the case would prove
    // nothing about staying inside the archive.
    TempFolder::Write(_temp.Path() / "outside.json", "{}");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        _log.Clear();
        EXPECT_TRUE(c.lookupGaveNone(*bundle));
        EXPECT_TRUE(_log.Contains(LogLevel::Error, c.expectedError)) << c.expectedError;
        EXPECT_EQ(_log.Count(LogLevel::Error), 1);
    }
}

TEST_F(ContentBundleTest, UnloadingDropsEverythingAndLaterLookupsSayWhy) {
    auto bundle = OpenTestBundle();
    ASSERT_NE(bundle, nullptr);
    const auto atlas = bundle->GetAtlas("Ui");
    // The clip is held weakly and the atlas strongly. That the clip is still alive two lines on
    // shows the bundle itself owns it, and its expiry after Unload shows that ownership ended.
    const std::weak_ptr<engine::AudioClip> clip = bundle->GetAudioClip("click");
    ASSERT_NE(atlas, nullptr);
    ASSERT_FALSE(clip.expired());

    bundle->Unload();
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_EQ(bundle->ArchiveSize(), 0u);
    EXPECT_TRUE(clip.expired()) << "the bundle no longer holds what it loaded";
    EXPECT_EQ(atlas->Pages()[0]->Width(), 4) << "objects still held elsewhere stay valid";
    EXPECT_EQ(bundle->GetAtlas("Ui"), nullptr);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Content bundle test_bundle is unloaded: cannot get atlas Ui."));
    EXPECT_FALSE(bundle->GetText("Balance.json"));
    // Unload drops the contents but the session lives on with the bundle object; destroying the
    // bundle is what brings the count to 0.
    EXPECT_EQ(engine::PhysFsSession::LiveSessions(), 1);
    bundle.reset();
    EXPECT_EQ(engine::PhysFsSession::LiveSessions(), 0);
}

// Both archives contain texts/Balance.json. If their files shared one search path, one bundle
// would read the other's text, so the lookups run with both open and again after the first is
// gone.
TEST_F(ContentBundleTest, TwoBundlesWithTheSamePathsStayApart) {
    ZipWriter other;
    other.Add("bundle.json", R"({"name": "other", "texts": {"Balance.json": "texts/Balance.json"}})");
    other.Add("texts/Balance.json", "other balance");
    auto first = OpenTestBundle();
    auto second = ContentBundle::Open(WriteBundle("other", other.Finish()));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetText("Balance.json"), "other balance");
    EXPECT_EQ(first->GetText("Balance.json"), R"({"Levels": 3})");
    first.reset();
    EXPECT_EQ(second->GetText("Balance.json"), "other balance") << "unloading one leaves the other mounted";
}

TEST_F(ContentBundleTest, IndexFromANewerBuildLoadsWhatItKnows) {
    ZipWriter zip;
    // Mixes what is usable with what is not: "a" is valid, "b" has a number for a path, "atlases"
    // has the wrong type and "shaders" is a section Index does not use. The bad parts are logged
    // and left out while "a" still loads.
    zip.Add("bundle.json", R"({"formatVersion": 7, "texts": {"a": "a.txt", "b": 5}, "atlases": [], "shaders": {}})");
    zip.Add("a.txt", "A");
    auto bundle = ContentBundle::Open(WriteBundle("future", zip.Finish()));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->Name(), "future") << "no name in the index: the file name";
    EXPECT_EQ(bundle->GetText("a"), "A");
    EXPECT_FALSE(bundle->Has(Kind::Text, "b"));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning,
                              "Content bundle future has format version 7, newer than 1; reading what this build knows."));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Content bundle future has a malformed bundle.json: text b has no path."));
    EXPECT_TRUE(_log.Contains(LogLevel::Error,
                              "Content bundle future has a malformed bundle.json: \"atlases\" is not an object."));
}

TEST_F(ContentBundleTest, LoaderReportsGrowingProgressAndDecodesTheAtlases) {
    ContentBundleLoader loader(WriteBundle("maincontent_test", TestArchive(_temp)), 4096);
    // The first value is taken before any step, so the list covers the range from 0 to 1.
    std::vector<float> progress{loader.Progress()};
    int steps = 0;
    // Step returns true while work remains. The call that finishes the load returns false and
    // skips the body, so the final progress is recorded after the loop.
    while (loader.Step()) {
        progress.push_back(loader.Progress());
        // The limit turns a loader that never finishes into a failure instead of a hang.
        ASSERT_LT(++steps, 1000);
        EXPECT_EQ(loader.TakeBundle(), nullptr) << "nothing to take while loading";
    }
    progress.push_back(loader.Progress());
    EXPECT_GT(steps, 3) << "several chunks, the mount and the atlases are separate steps";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(loader.Succeeded());
    auto bundle = loader.TakeBundle();
    ASSERT_NE(bundle, nullptr);
    // The broken atlas was logged while preloading and did not stop the load.
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Atlas Broken could not be read: malformed atlas data."));
    _log.Clear();
    EXPECT_NE(bundle->GetAtlas("Ui"), nullptr);
}

// Routines are started on a component, so the scene needs one to host the loader's routine; it
// needs no behaviour of its own.
struct LoadingScreen : engine::Component {};

TEST_F(ContentBundleTest, LoaderRoutineTakesOneStepPerFrame) {
    // Declared before the scene, so it is destroyed after it and outlives the component that runs
    // its routine.
    ContentBundleLoader loader(WriteBundle("maincontent_test", TestArchive(_temp)), 4096);
    engine::Scene scene;
    auto* host = scene.CreateGameObject("Loading")->AddComponent<LoadingScreen>();
    host->StartRoutine(loader.Run());
    EXPECT_FALSE(loader.IsDone()) << "the first step ran at once, the rest wait for frames";
    int frames = 0;
    float lastProgress = loader.Progress();
    // The frame limit ends the loop quietly; a load that never finished is then caught by the
    // Succeeded check.
    while (!loader.IsDone() && frames < 1000) {
        scene.Tick(1.0f / 60.0f);
        ++frames;
        EXPECT_GE(loader.Progress(), lastProgress);
        lastProgress = loader.Progress();
    }
    EXPECT_GT(frames, 3);
    EXPECT_TRUE(loader.Succeeded());
}

// The background mode: the same bundle from a thread, progress that only
// rises, a missing file that ends with none, and a loader dropped mid-load.
TEST_F(ContentBundleTest, BackgroundLoaderGivesTheSameBundleFromItsOwnThread) {
    const auto file = WriteBundle("maincontent_test", TestArchive(_temp));
    ContentBundleLoader loader(file, 4096, true, ContentBundleLoader::Mode::Background);
    float lastProgress = loader.Progress();
    EXPECT_EQ(lastProgress, 0.0f);
    int frames = 0;
    while (loader.StepFor(std::chrono::milliseconds(1))) {
        // The thread may finish at any moment, so this holds only if completion becomes visible
        // through the step calls and not in between them. A caller can therefore rely on the last
        // step result when deciding whether to take the bundle.
        EXPECT_FALSE(loader.IsDone());
        EXPECT_EQ(loader.TakeBundle(), nullptr) << "nothing to take while loading";
        EXPECT_GE(loader.Progress(), lastProgress);
        lastProgress = loader.Progress();
        // The limit is far higher than in the stepwise test because these iterations count polls
        // of the thread, not pieces of work.
        ASSERT_LT(++frames, 100000);
    }
    EXPECT_TRUE(loader.IsDone());
    EXPECT_FALSE(loader.Step()) << "done stays done";
    EXPECT_EQ(loader.Progress(), 1.0f);
    ASSERT_TRUE(loader.Succeeded());
    auto bundle = loader.TakeBundle();
    ASSERT_NE(bundle, nullptr);
    // Errors met during a background load must reach the test's capture just as in the stepwise
    // mode.
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "Atlas Broken could not be read: malformed atlas data."));
    EXPECT_NE(bundle->GetAtlas("Ui"), nullptr);

    ContentBundleLoader missing(_temp.Path() / "maincontent_nowhere", 4096, true, ContentBundleLoader::Mode::Background);
    while (missing.StepFor(std::chrono::milliseconds(5))) {
    }
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_EQ(missing.TakeBundle(), nullptr);
    EXPECT_TRUE(_log.ContainsSubstring("Content bundle maincontent_nowhere could not be opened"));

    // There is nothing to assert here: the rounds pass if destroying a loader, perhaps in
    // mid-load, neither crashes nor hangs. Repeating it gives the timing a chance to vary.
    for (int i = 0; i < 5; ++i) {
        ContentBundleLoader dropped(file, 4096, true, ContentBundleLoader::Mode::Background);
        // Usually still loading; on a busy machine the small bundle may be
        // done before the first step looks, which must end the same way.
        dropped.Step();
    }  // each stops after its current step
}

// Done and succeeded are separate answers: a load that cannot start is finished after its first
// step, with no bundle to take. Callers have to check Succeeded or the taken pointer, not IsDone
// alone.
TEST_F(ContentBundleTest, LoaderOfAMissingBundleFinishesWithNone) {
    ContentBundleLoader loader(_temp.Path() / "maincontent_nowhere");
    EXPECT_FALSE(loader.Step());
    EXPECT_TRUE(loader.IsDone());
    EXPECT_FALSE(loader.Succeeded());
    EXPECT_EQ(loader.TakeBundle(), nullptr);
    EXPECT_TRUE(_log.ContainsSubstring("Content bundle maincontent_nowhere could not be opened"));
}

// The bundles the content tool ships, when this build has made them.
TEST(ShippedContentBundle, EveryWorldOpensAndItsAtlasesDecode) {
    const std::filesystem::path folder = std::filesystem::path(GAME_SHIPPED_DIR) / "IdlerBundles";
    int opened = 0;
    for (const char* world : {"maincontent_dragons", "maincontent_monsters", "maincontent_babydragons"}) {
        // A world that has not been built is passed over, so a partial content build still checks
        // the worlds it has.
        if (!std::filesystem::exists(folder / world)) continue;
        SCOPED_TRACE(world);
        // A new capture for each world keeps the zero counts below from including another world's
        // messages.
        LogCapture log;
        auto bundle = ContentBundle::Open(folder / world);
        ASSERT_NE(bundle, nullptr);
        // Shipped bundles carry their file name as the index name, unlike the test bundle above.
        EXPECT_EQ(bundle->Name(), world);
        for (const char* text : {"Balance.json", "GameItems.json", "AudioConfig.json"}) {
            EXPECT_TRUE(bundle->GetText(text).has_value()) << text;
        }
        for (const auto& tag : bundle->Names(Kind::Atlas)) {
            const auto atlas = bundle->GetAtlas(tag);
            ASSERT_NE(atlas, nullptr) << tag;
            EXPECT_GT(atlas->SpriteCount(), 0) << tag;
        }
        for (const auto& name : bundle->Names(Kind::Skeleton)) {
            EXPECT_NE(bundle->GetSkeletonData(name), nullptr) << name;
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // Warnings count as failures too, because a skeleton can load while one of its sprites is
        // missing from the atlas.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "every skeleton sprite is in its atlas";
        ++opened;
    }
    // Reports a skip rather than a pass when no bundle was found, so the result does not suggest
    // that shipped content was checked.
    if (opened == 0) GTEST_SKIP() << "no bundles in " << folder << ": build the content first";
}

}  // namespace
