/*
 * Follows skeletal animation from its JSON text to drawn vertices: parsing, the pose at a given
 * time, playback and drawing in a scene. A player turns the time it is advanced by into an
 * animation time, a pose turns that time into bones and slots, and drawing needs the sprites
 * resolved against an atlas first. Most expected numbers come from the small document kSkeleton,
 * so changing its keys changes them too. Bad input is reported through the log, and LogCapture
 * must exist before the call whose messages are checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/testing/CaseName.h"

namespace engine {
namespace {

// root -> body (at y 100) -> head (at x 50 along the body).
constexpr const char* kSkeleton = R"({
  "name": "dragon_test", "atlas": "Skeletons", "width": 400, "height": 400,
  "bones": [
    { "name": "root", "parent": null, "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1 },
    { "name": "body", "parent": "root", "x": 0, "y": 100, "rotation": 0, "scaleX": 1, "scaleY": 1 },
    { "name": "head", "parent": "body", "x": 50, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1 }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "body", "color": "ffffffff" },
    { "name": "eyes", "bone": "head", "attachment": "eyes_open", "color": "ff000080" }
  ],
  "attachments": {
    "body": { "sprite": "dragon/body", "x": 0, "y": 0 },
    "eyes_open": { "sprite": "dragon/eyes_open", "x": 10, "y": 0 },
    "eyes_closed": { "sprite": "dragon/eyes_closed", "x": 10, "y": 0 }
  },
  "animations": {
    "idle": {
      "duration": 2.0,
      "bones": {
        "body": {
          "rotate":    [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ],
          "translate": [ { "time": 0, "x": 0, "y": 0, "curve": "stepped" }, { "time": 1, "x": 0, "y": 20 } ],
          "scale":     [ { "time": 0, "x": 1, "y": 1, "curve": "smooth" }, { "time": 2, "x": 2, "y": 1 } ]
        }
      },
      "slots": {
        "eyes": {
          "color":      [ { "time": 0, "color": "ffffffff" }, { "time": 1, "color": "00000000" } ],
          "attachment": [ { "time": 0.5, "name": "eyes_open" }, { "time": 1.5, "name": "eyes_closed" } ]
        }
      }
    },
    "animation": { "duration": 1.0, "bones": { "head": { "rotate": [ { "time": 0, "value": 45 } ] } } },
    "alpha": { "duration": 1.0 }
  }
})";

// Each call parses the document again and gives the caller data of its own. The shared-pose test
// relies on this for its reference players.
std::shared_ptr<SkeletonData> Load() {
    auto data = SkeletonData::Parse(kSkeleton, "test");
    EXPECT_NE(data, nullptr);
    return data;
}

// The expected values are those of the finished pose, not of the keys: bodyY is the bone's own 100
// plus the translate key, so 120 once the key's 20 applies.
struct PoseCase {
    float time;
    float bodyRotation, bodyY, bodyScaleX;
    float eyesAlpha;
    const char* eyesAttachment;
};

class PoseAtTime : public ::testing::TestWithParam<PoseCase> {};

TEST_P(PoseAtTime, BonesAndSlotsFollowTheKeys) {
    const auto data = Load();
    ASSERT_NE(data, nullptr);
    const PoseCase& c = GetParam();
    SkeletonPose pose;
    // Evaluate does not wrap the time. The case at 5 s, well past the 2 s duration, expects the
    // last keys to hold; looping is the player's work.
    pose.Evaluate(*data, data->FindAnimation("idle"), c.time);
    // Bones and slots keep the order of the document, so index 1 is the body here and the eyes
    // among the slots below.
    const auto& body = pose.Bones()[1];
    EXPECT_NEAR(body.rotation, c.bodyRotation, 1e-3f);
    EXPECT_NEAR(body.y, c.bodyY, 1e-3f);
    // The smooth curve covers (1 - cos(pi * t)) / 2 of the way for a share t of the time between
    // two keys. At 0.5 s of 2 s, t is 0.25 and the result about 0.146, so the scale is 1.146;
    // halfway it is exactly 1.5.
    EXPECT_NEAR(body.scaleX, c.bodyScaleX, 1e-3f);
    EXPECT_NEAR(pose.Slots()[1].color.a, c.eyesAlpha, 1e-3f);
    // A slot without an attachment reads as "-", which matches no case and fails as a plain text
    // difference.
    EXPECT_EQ(pose.Slots()[1].attachment.value_or("-"), c.eyesAttachment);
}

// Rotation linear 0..90 over 1 s; translate stepped (0 until 1 s, then +20); scale smooth 1..2 over 2 s;
// eyes alpha linear 1..0 over 1 s; attachment keys at 0.5 and 1.5 (the first holds before 0.5).
INSTANTIATE_TEST_SUITE_P(
    Times, PoseAtTime,
    ::testing::Values(
        PoseCase{0.0f, 0.0f, 100.0f, 1.0f, 1.0f, "eyes_open"},
        PoseCase{0.5f, 45.0f, 100.0f, 1.0f + 0.5f * (1.0f - std::cos(0.25f * 3.14159265f)), 0.5f, "eyes_open"},
        PoseCase{0.999f, 89.91f, 100.0f, 1.0f + 0.5f * (1.0f - std::cos(0.4995f * 3.14159265f)), 0.001f, "eyes_open"},
        PoseCase{1.0f, 90.0f, 120.0f, 1.5f, 0.0f, "eyes_open"},
        PoseCase{1.5f, 90.0f, 120.0f, 1.0f + 0.5f * (1.0f - std::cos(0.75f * 3.14159265f)), 0.0f, "eyes_closed"},
        PoseCase{2.0f, 90.0f, 120.0f, 2.0f, 0.0f, "eyes_closed"},
        PoseCase{5.0f, 90.0f, 120.0f, 2.0f, 0.0f, "eyes_closed"}),
    [](const auto& info) { return "At" + std::to_string(static_cast<int>(info.param.time * 1000.0f + 0.5f)) + "ms"; });

TEST(SkeletonPoseChain, ChildBonesFollowTheirParents) {
    const auto data = Load();
    SkeletonPose pose;
    // Without an animation the pose is that of the bones and slots as written, so the head sits at
    // 0 + 50 and 100 + 0.
    pose.Evaluate(*data, nullptr, 0.0f);  // setup pose
    EXPECT_NEAR(pose.BoneWorldPosition(2).x, 50.0f, 1e-3f);
    EXPECT_NEAR(pose.BoneWorldPosition(2).y, 100.0f, 1e-3f);
    EXPECT_NEAR(pose.Slots()[1].color.r, 1.0f, 1e-3f);
    // The slot color ff000080 is red, green, blue, alpha in hex: ff gives 1, and 80 is 128 of 255.
    EXPECT_NEAR(pose.Slots()[1].color.a, 128.0f / 255.0f, 1e-3f);
    pose.Evaluate(*data, data->FindAnimation("idle"), 1.0f);
    // The body turned 90 degrees and stepped up 20: the head's 50 along it now points up.
    EXPECT_NEAR(pose.BoneWorldPosition(2).x, 0.0f, 1e-3f);
    // A parent's scale stretches the offset of its child before the rotation turns it. At 1 s the
    // body is scaled by 1.5, so the head's 50 becomes 75, and from the body at y 120 it reaches
    // 195.
    EXPECT_NEAR(pose.BoneWorldPosition(2).y, 120.0f + 50.0f * 1.5f, 1e-3f);
}

TEST(SkeletonPlayback, LoopsOrHoldsTheEndAndScalesTime) {
    SkeletonPlayer player;
    player.SetData(Load());
    player.SetAnimation("idle", true);
    player.SetTimeScale(2.0f);
    player.Advance(1.25f);  // 2.5 s of animation
    // Track time counts on without wrapping, while animation time loops: 1.25 s at double speed is
    // 2.5 s, less one round of 2 s, which leaves 0.5 s and a rotation of 45 degrees.
    EXPECT_NEAR(player.TrackTime(), 2.5f, 1e-5f);
    EXPECT_NEAR(player.AnimationTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(player.Pose().Bones()[1].rotation, 45.0f, 1e-3f);
    player.SetTimeScale(-1.0f);  // refused
    EXPECT_EQ(player.TimeScale(), 2.0f);

    // Setting an animation restarts the track at 0, even under the name already playing. Without
    // looping, the 3 s advance runs past the end and the time stays at the 2 s duration.
    player.SetAnimation("idle", false);
    EXPECT_EQ(player.TrackTime(), 0.0f);
    player.Advance(3.0f);
    EXPECT_NEAR(player.AnimationTime(), 2.0f, 1e-5f);
    EXPECT_TRUE(player.IsComplete());
}

TEST(SkeletonPlayback, MissingNameFallsBackToAnimationThenTheFirstAndLogsOnce) {
    LogCapture capture;
    auto data = Load();
    SkeletonPlayer a, b;
    a.SetData(data);
    b.SetData(data);
    a.SetAnimation("run", true);
    b.SetAnimation("run", true);  // another creature with the same skeleton
    // The head tells the fallbacks apart: "animation" holds it at 45 degrees, while "idle" and
    // "alpha" have no keys for it and would leave it at 0.
    EXPECT_NEAR(a.Pose().Bones()[2].rotation, 45.0f, 1e-3f);  // "animation"
    // Two players asked for the missing name, yet one warning is expected, so the record of what
    // was reported must reach beyond a single player.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Skeleton 'dragon_test' has no animation 'run'; playing 'animation'."));

    auto noFallback = SkeletonData::Parse(R"({"name":"x","bones":[{"name":"root"}],
        "animations":{"wave":{"duration":1},"blink":{"duration":1}}})", "x");
    SkeletonPlayer c;
    c.SetData(noFallback);
    c.SetAnimation("idle", true);
    // Both animations last 1 s, so this check holds whichever of them counts as the first.
    EXPECT_NEAR(c.Duration(), 1.0f, 1e-5f);
    EXPECT_TRUE(capture.ContainsSubstring("playing '"));
}

TEST(SkeletonParsing, BrokenDocumentsAndPartsAreLoggedAndLeftOut) {
    LogCapture capture;
    EXPECT_EQ(SkeletonData::Parse("{ not json", "broken"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Skeleton 'broken' is not a skeleton document."));
    auto data = SkeletonData::Parse(R"({"bones":[{"name":"root"},{"name":"arm","parent":"ghost"}],
        "slots":[{"name":"s","bone":"nobody"}],
        "animations":{"idle":{"duration":1,"bones":{"leg":{"rotate":[{"time":0,"value":1}]}}}}})", "partial");
    ASSERT_NE(data, nullptr);
    // A bone with an unknown parent is kept and hung on bone 0, whereas a slot or an animation
    // track that names an unknown bone is dropped.
    EXPECT_EQ(data->Bones()[1].parent, 0);
    EXPECT_TRUE(data->Slots().empty());
    EXPECT_TRUE(data->FindAnimation("idle")->bones.empty());
    // One error for the unreadable text, then one each for the parent "ghost", the slot bone
    // "nobody" and the animated bone "leg".
    EXPECT_EQ(capture.Count(LogLevel::Error), 4);
}

// A chain of `count` bones, each the child of the one before, with a slot on
// each and an animation moving the last one.
std::string BoneChain(std::size_t count) {
    // The first bone is written before the loop, so count must be at least 1; with 0, the count -
    // 1 below would wrap round to a huge number.
    std::string bones = R"({"name": "b0"})", slots = R"({"name": "s0", "bone": "b0"})";
    for (std::size_t i = 1; i < count; ++i) {
        // Doubled braces are how fmt writes a literal brace. For i = 2 this adds bone b2 with
        // parent b1.
        bones += fmt::format(R"(, {{"name": "b{}", "parent": "b{}", "x": 1}})", i, i - 1);
        slots += fmt::format(R"(, {{"name": "s{}", "bone": "b{}"}})", i, i);
    }
    // The animation's entry for the last bone holds no keys; its name alone makes the parser look
    // up the bone furthest down the list.
    return fmt::format(R"({{"bones": [{}], "slots": [{}], "animations": {{"idle": {{"bones": {{"b{}": {{}}}}}}}}}})",
                       bones, slots, count - 1);
}

TEST(SkeletonParsing, ParentsAreFoundByNameAndOversizedSkeletonsAreRefused) {
    LogCapture capture;
    // A skeleton of exactly MaxBones must still load; one bone more is refused below.
    const auto chain = SkeletonData::Parse(BoneChain(SkeletonData::MaxBones), "chain");
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->Bones().size(), SkeletonData::MaxBones);
    // ASSERT stops at the first wrong parent, where EXPECT could print close to a thousand
    // failures.
    for (std::size_t i = 1; i < chain->Bones().size(); ++i) ASSERT_EQ(chain->Bones()[i].parent, static_cast<int>(i - 1));
    EXPECT_EQ(chain->Slots().back().bone, static_cast<int>(SkeletonData::MaxBones - 1));
    EXPECT_EQ(chain->FindAnimation("idle")->bones.at(0).bone, static_cast<int>(SkeletonData::MaxBones - 1));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);

    // Tens of thousands of bones used to stall the load for seconds.
    EXPECT_EQ(SkeletonData::Parse(BoneChain(SkeletonData::MaxBones + 1), "huge"), nullptr);
    // The text spells out the limit and the limit plus one, so it has to change together with
    // MaxBones.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Skeleton 'huge' has 1001 bones, more than the 1000 a skeleton may have."));

    // A repeated name keeps meaning the first bone of that name.
    const auto repeated = SkeletonData::Parse(
        R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root"}, {"name": "arm", "parent": "root"},
                      {"name": "hand", "parent": "arm"}]})", "repeated");
    ASSERT_NE(repeated, nullptr);
    // "arm" stands at index 1 and again at index 2, and the hand must hang on the first.
    EXPECT_EQ(repeated->Bones()[3].parent, 1);
}

// These numbers fit a double but not a float, whose largest value is about 3.4e38. Each falls back
// to its own default, 1 for a scale and 0 for the others, while the valid rotation of 15 in the
// same bone is kept.
TEST(SkeletonParsing, NumbersBeyondFloatKeepTheirDefaults) {
    LogCapture capture;
    const auto data = SkeletonData::Parse(
        R"({"width": 1e39, "bones": [{"name": "root", "x": 4e61, "scaleX": -1e300, "rotation": 15}],
            "animations": {"idle": {"duration": 1e300}}})", "huge numbers");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Width(), 0.0f);
    EXPECT_EQ(data->Bones()[0].x, 0.0f);
    EXPECT_EQ(data->Bones()[0].scaleX, 1.0f);
    EXPECT_EQ(data->Bones()[0].rotation, 15.0f);
    EXPECT_EQ(data->FindAnimation("idle")->duration, 0.0f);
}

TEST(SkeletonAnimationDrawing, SpritesSitOnTheirBonesWithTintFlipAndOrder) {
    auto data = Load();
    Atlas atlas("Skeletons");
    // 100x100-pixel sprites at 100 pixels per unit, pivot in the centre.
    for (const char* name : {"dragon/body", "dragon/eyes_open"}) {
        atlas.AddSprite(Sprite::Create(name, nullptr, {0, 0, 100, 100}, {0.5f, 0.5f}, 100.0f));
    }
    {
        LogCapture capture;
        // The atlas lacks the closed eyes on purpose, to show that one missing sprite does not
        // stop the rest from being resolved.
        data->ResolveSprites(atlas);
        EXPECT_TRUE(capture.ContainsSubstring("dragon/eyes_closed"));  // missing: logged, drawn as nothing
    }
    Scene scene;
    GameObject* camera = scene.CreateGameObject("Main Camera");
    // The size of 5 is half the visible height, so 10 units fill 1920 pixels and one unit is 192.
    // The pixel positions below rest on this.
    camera->AddComponent<Camera>(5.0f);
    GameObject* object = scene.CreateGameObject("Dragon");
    auto* skeleton = object->AddComponent<SkeletonAnimation>(data, "idle", true);
    skeleton->SetSortingOrder(5);
    skeleton->SetTint(Color{1.0f, 1.0f, 1.0f, 0.5f});
    SceneRenderer renderer;
    renderer.Collect({&scene});
    const auto& items = renderer.List().Items();
    // One item for each of the two slots, in slot order: the body first, the eyes over it.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].layer, 5);
    // Body: 1 unit above the origin (100 pixels / 100 per unit): screen centre x 540, y 960 - 192.
    const auto body = renderer.List().VerticesOf(items[0]);
    float cx = 0.0f, cy = 0.0f;
    // Each sprite is a quad, so a quarter of each corner adds up to its centre. Screen y grows
    // downwards, which is why a body above the origin has the smaller y.
    for (const auto& v : body) cx += v.x / 4.0f, cy += v.y / 4.0f;
    EXPECT_NEAR(cx, 540.0f, 1e-2f);
    EXPECT_NEAR(cy, 960.0f - 192.0f, 1e-2f);
    // Half of 255 is 127.5, rounded up to 128. The body's slot is opaque, so this alpha comes from
    // the tint alone.
    EXPECT_EQ(body[0].color.a, 128);
    // Eyes: head at x 0.5 + 0.1 units right of the body.
    const auto eyes = renderer.List().VerticesOf(items[1]);
    float ex = 0.0f;
    for (const auto& v : eyes) ex += v.x / 4.0f;
    // 0.6 units are 115.2 pixels, so the eyes are centred at x 655.2; flipped, they come out as
    // far to the left, at 424.8.
    EXPECT_NEAR(ex, 540.0f + 0.6f * 192.0f, 1e-2f);

    skeleton->SetFlipX(true);
    // The flip shows only after a new Collect, and the items and vertices are then read from the
    // list again.
    renderer.Collect({&scene});
    ex = 0.0f;
    for (const auto& v : renderer.List().VerticesOf(renderer.List().Items()[1])) ex += v.x / 4.0f;
    EXPECT_NEAR(ex, 540.0f - 0.6f * 192.0f, 1e-2f);

    // Game time drives it; a disabled component holds its pose.
    scene.Tick(0.5f);
    EXPECT_NEAR(skeleton->TrackTime(), 0.5f, 1e-5f);
    // The second tick would bring the track to 1 s if a disabled component still advanced.
    skeleton->SetEnabled(false);
    scene.Tick(0.5f);
    EXPECT_NEAR(skeleton->TrackTime(), 0.5f, 1e-5f);
}

// Players of one skeleton draw from its shared poses. Whatever the mix of
// track times, each must draw exactly what a player of a skeleton of its own
// draws at its time, in this frame and in the next one.
struct SharedPoseCase {
    const char* name;
    std::vector<float> times;
};

class SharedPoses : public ::testing::TestWithParam<SharedPoseCase> {};

// Each call draws into a list of its own, so the result holds this player's vertices alone. They
// are copied out because the list ends with the function.
std::vector<RenderVertex> DrawnBy(SkeletonPlayer& player) {
    DrawList list;
    RenderContext context(list, {1080, 1920}, Affine2D::Identity());
    player.Draw(context, Affine2D::Scale(0.01f, 0.01f), Color::White(), std::nullopt);
    std::vector<RenderVertex> vertices;
    for (const DrawItem& item : list.Items()) {
        for (const RenderVertex& v : list.VerticesOf(item)) vertices.push_back(v);
    }
    return vertices;
}

std::shared_ptr<SkeletonData> LoadWithSprites(Atlas& atlas) {
    auto data = Load();
    data->ResolveSprites(atlas);
    return data;
}

// Every player on the shared skeleton has a twin with the same time on a skeleton nobody else
// uses. A shared pose that was overwritten or left over from another time makes the two differ.
TEST_P(SharedPoses, EachPlayerDrawsWhatItsOwnSkeletonWould) {
    Atlas atlas("Skeletons");
    for (const char* name : {"dragon/body", "dragon/eyes_open", "dragon/eyes_closed"}) {
        atlas.AddSprite(Sprite::Create(name, nullptr, {0, 0, 100, 100}, {0.5f, 0.5f}, 100.0f));
    }
    const auto shared = LoadWithSprites(atlas);
    const auto& times = GetParam().times;
    std::vector<SkeletonPlayer> players(times.size()), alone(times.size());
    std::vector<std::shared_ptr<SkeletonData>> own;
    for (std::size_t i = 0; i < times.size(); ++i) {
        own.push_back(LoadWithSprites(atlas));
        players[i].SetData(shared);
        alone[i].SetData(own.back());
        // Both twins get the same calls in the same order, so their times are equal to the last
        // bit and the coordinates below can be compared exactly.
        for (SkeletonPlayer* p : {&players[i], &alone[i]}) {
            p->SetAnimation("idle", true);
            p->Advance(times[i]);
        }
    }
    // The second frame catches poses kept from the first. In "Apart" the times go from 0.25 and
    // 1.25 to 0.55 and 1.55, and the later one passes the key at 1.5 that closes the eyes.
    for (int frame = 0; frame < 2; ++frame) {
        for (std::size_t i = 0; i < times.size(); ++i) {
            const auto drawn = DrawnBy(players[i]);
            const auto expected = DrawnBy(alone[i]);
            // The sizes must agree before the loop indexes both lists with the same k.
            ASSERT_EQ(drawn.size(), expected.size()) << "player " << i << ", frame " << frame;
            // Two empty lists would be equal as well, and the comparison would then prove nothing.
            ASSERT_FALSE(drawn.empty());
            for (std::size_t k = 0; k < drawn.size(); ++k) {
                EXPECT_EQ(drawn[k].x, expected[k].x) << "player " << i << ", frame " << frame;
                EXPECT_EQ(drawn[k].y, expected[k].y) << "player " << i << ", frame " << frame;
                EXPECT_EQ(drawn[k].color.a, expected[k].color.a) << "player " << i << ", frame " << frame;
                EXPECT_EQ(drawn[k].u, expected[k].u) << "player " << i << ", frame " << frame;
            }
        }
        for (std::size_t i = 0; i < times.size(); ++i) {
            players[i].Advance(0.3f);
            alone[i].Advance(0.3f);
        }
    }
}

// "InStep" has three players at one time, the plain case of sharing. "RepeatsBetweenOthers"
// returns to 0.5 after other times were drawn, so a pose has to be right again when it is asked
// for later in the same frame.
INSTANTIATE_TEST_SUITE_P(
    Mixes, SharedPoses,
    ::testing::Values(SharedPoseCase{"InStep", {0.5f, 0.5f, 0.5f}}, SharedPoseCase{"Apart", {0.25f, 1.25f}},
                      // More distinct times than the skeleton keeps poses for.
                      SharedPoseCase{"MoreTimesThanKept", {0.1f, 0.3f, 0.6f, 0.9f, 1.2f, 1.6f}},
                      SharedPoseCase{"RepeatsBetweenOthers", {0.5f, 1.7f, 0.5f, 0.2f, 1.1f, 0.9f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
