/*
 * Checks trails and particles by moving time in chosen steps and comparing points, vertices and
 * counts with expected values. Trails receive points through Sample with an explicit clock or by
 * ticking a scene, and are rendered into a DrawList whose vertices are read back. Since a trail
 * may reuse earlier work, some tests compare its ribbon with one derived from the points or built
 * by an undrawn trail. Particle systems are played first, then stepped through a scene or directly
 * by Simulate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/testing/FrameStepper.h"

namespace engine {
namespace {

using engine::testing::FrameStepper;

TEST(TrailRenderer, PointsFadeFromStartToEndColourAndExpire) {
    Scene scene;
    auto* trail = scene.CreateGameObject("Flier")->AddComponent<TrailRenderer>();
    trail->SetLifetime(1.0f);
    trail->SetStartColor(Color(1, 0, 0, 1));
    trail->SetEndColor(Color(1, 0, 0, 0));
    trail->SetWidths(0.4f, 0.0f);
    trail->SetMinVertexDistance(0.1f);

    trail->Sample({0, 0}, 0.0);
    trail->Sample({0.05f, 0}, 0.1);  // too close: not recorded
    trail->Sample({1, 0}, 0.5);
    trail->Sample({2, 0}, 0.9);
    ASSERT_EQ(trail->Points().size(), 3u);

    EXPECT_EQ(trail->ColorAt(0.0f), Color(1, 0, 0, 1));
    // With a lifetime of 1, a quarter of the way leaves alpha 1 - 0.25 = 0.75, and halfway gives a
    // width of (0.4 + 0) / 2 = 0.2. The value 5.0 lies past the end and is held at the end colour.
    EXPECT_NEAR(trail->ColorAt(0.25f).a, 0.75f, 1e-6f);
    EXPECT_EQ(trail->ColorAt(5.0f), Color(1, 0, 0, 0));
    EXPECT_NEAR(trail->WidthAt(0.5f), 0.2f, 1e-6f);

    trail->Sample({3, 0}, 1.6);  // the points of 0.0 and 0.5 are now too old
    // The point of 0.9 is 0.7 s old and stays, and the new one joins it.
    ASSERT_EQ(trail->Points().size(), 2u);
    EXPECT_EQ(trail->Points().front().position, (Vector2{2, 0}));

    // Drawn as a strip: the newest end is opaque, the oldest has faded.
    DrawList list;
    RenderContext context(list, {1080, 1920}, Affine2D::Identity());
    trail->Render(context);
    ASSERT_EQ(list.Items().size(), 1u);
    const auto vertices = list.VerticesOf(list.Items()[0]);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[2].color.a, 255);
    // Vertices run from the oldest point to the newest, two per point. The oldest was sampled at
    // 0.9 and is drawn at 1.6, so its age of 0.7 leaves 0.3 of the full alpha.
    EXPECT_EQ(vertices[0].color.a, static_cast<std::uint8_t>(std::lround(255 * (1 - 0.7))));
}

TEST(TrailRenderer, FollowsItsObjectInGameTimeAndStopsEmittingWhenAsked) {
    Scene scene;
    GameObject* flier = scene.CreateGameObject("Flier");
    auto* trail = flier->AddComponent<TrailRenderer>();
    // Lies between two frame times, so rounding in the summed time cannot decide whether a point
    // is kept.
    trail->SetLifetime(0.55f);
    for (int i = 0; i < 10; ++i) {
        flier->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        scene.Tick(0.1f);
    }
    // Points within the last 0.55 s: frames at 0.5 .. 1.0 s.
    EXPECT_EQ(trail->Points().size(), 6u);
    trail->SetEmitting(false);
    // Points already recorded go on ageing after emission stops; 0.6 s is longer than the
    // lifetime, so even the newest one expires.
    FrameStepper::AdvanceSeconds(scene, 0.6f, 0.1f);
    EXPECT_TRUE(trail->Points().empty());
}

// Each point's side of the ribbon is kept while its neighbours stay; over a
// curving flight with points recorded and expiring every frame the strip must
// stay exactly what the points and their neighbours give.
TEST(TrailRenderer, TheStripFollowsItsPointsWhilePointsComeAndGo) {
    Scene scene;
    auto* trail = scene.CreateGameObject("Flier")->AddComponent<TrailRenderer>();
    trail->SetLifetime(0.5f);
    trail->SetWidths(0.3f, 0.1f);
    trail->SetMinVertexDistance(0.05f);
    for (int frame = 0; frame < 200; ++frame) {
        const double now = frame / 60.0;
        const float angle = static_cast<float>(now) * 2.0f;
        // The speed varies along this curve and nearly drops to zero around 1.57 s. There the
        // steps fall below the minimum distance of 0.05, so the test also meets frames whose head
        // is not recorded as a point.
        const Vector2 head{3.0f * std::cos(angle), 2.0f * std::sin(angle * 1.5f)};
        trail->Sample(head, now);
        DrawList list;
        RenderContext context(list, {1080, 1920}, Affine2D::Identity());
        trail->Render(context);
        std::vector<Vector2> line;
        for (const auto& p : trail->Points()) line.push_back(p.position);
        // The strip reaches to the current head even when that was too close to be recorded. When
        // Sample did record it, it is already the last point and must not be counted twice.
        if (line.back() != head) line.push_back(head);
        // At frame 0 there is a single point, which gives no strip to compare.
        if (line.size() < 2) continue;
        ASSERT_EQ(list.Items().size(), 1u);
        const auto vertices = list.VerticesOf(list.Items()[0]);
        ASSERT_EQ(vertices.size(), line.size() * 2) << frame;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // An end point stands in for its own missing neighbour, so the first direction is
            // line[1] - line[0], while inner points span both neighbours. A point that arrives or
            // expires therefore changes the side of the point next to it as well.
            const Vector2 prev = line[i == 0 ? 0 : i - 1];
            const Vector2 next = line[i + 1 < line.size() ? i + 1 : i];
            Vector2 dir = (next - prev).Normalized();
            // Neighbours at the same place give no direction; the x axis is used instead, which
            // makes the side (0, 1).
            if (dir == Vector2{}) dir = {1.0f, 0.0f};
            const Vector2 side{-dir.y, dir.x};
            // The two edges sit on either side of the point along that normal.
            const Vector2 a{vertices[2 * i].x, vertices[2 * i].y}, b{vertices[2 * i + 1].x, vertices[2 * i + 1].y};
            // The context maps by the identity, so vertices and points share the same units. The
            // middle of a pair is the point itself whatever the width there, which leaves the
            // width out of this check.
            const Vector2 middle = (a + b) * 0.5f;
            ASSERT_NEAR(middle.x, line[i].x, 1e-4f) << frame << " point " << i;
            ASSERT_NEAR(middle.y, line[i].y, 1e-4f) << frame << " point " << i;
            // The sign matters: the even vertex must be the one on the side the normal points to,
            // so a swapped pair fails.
            const Vector2 across = (a - b).Normalized();
            ASSERT_NEAR(across.x, side.x, 1e-4f) << frame << " point " << i;
            ASSERT_NEAR(across.y, side.y, 1e-4f) << frame << " point " << i;
        }
    }
}

// A trail keeps the ribbon it built, in output pixels, while nothing moved.
// Each case draws a trail once, changes what the ribbon depends on, and draws
// it again: the second ribbon must be the one a trail drawn only then gives.
struct RibbonCase {
    const char* name;
    std::function<void(TrailRenderer&)> change;  // applied to both trails
    Affine2D secondMap;
    float secondAlpha;
};

class KeptRibbon : public ::testing::TestWithParam<RibbonCase> {};

// Scales by 100 with y turned over, and moves by half of the 1080 by 1920 output.
const Affine2D FirstMap = Affine2D::Translation(540, 960) * Affine2D::Scale(100, -100);

// Draws the trail into a new list and returns its vertices. The call also leaves its mark on the
// trail, which may keep the ribbon built here for the next draw.
std::vector<RenderVertex> Ribbon(TrailRenderer& trail, const Affine2D& map, float alpha) {
    DrawList list;
    RenderContext context(list, {1080, 1920}, map);
    context.PushState();
    context.MultiplyAlpha(alpha);
    trail.Render(context);
    std::vector<RenderVertex> out;
    for (const DrawItem& item : list.Items()) {
        for (const RenderVertex& v : list.VerticesOf(item)) out.push_back(v);
    }
    return out;
}

TEST_P(KeptRibbon, FollowsWhatChanged) {
    Scene scene;
    auto* kept = scene.CreateGameObject("Kept")->AddComponent<TrailRenderer>();
    auto* fresh = scene.CreateGameObject("Fresh")->AddComponent<TrailRenderer>();
    // Both trails get the same settings and samples, so the only difference between them is that
    // kept is drawn once before the change.
    for (TrailRenderer* trail : {kept, fresh}) {
        trail->SetLifetime(1.0f);
        trail->SetStartColor(Color(1, 0.5f, 0, 1));
        trail->SetEndColor(Color(1, 0.5f, 0, 0));
        trail->SetWidths(0.4f, 0.1f);
        trail->Sample({0, 0}, 0.0);
        trail->Sample({1, 0.5f}, 0.2);
        trail->Sample({2, 0}, 0.4);
    }
    // Gives kept a ribbon to hold on to; fresh must not be drawn before the change, or it would no
    // longer serve as the reference.
    ASSERT_FALSE(Ribbon(*kept, FirstMap, 1.0f).empty());
    GetParam().change(*kept);
    GetParam().change(*fresh);
    const auto again = Ribbon(*kept, GetParam().secondMap, GetParam().secondAlpha);
    const auto expected = Ribbon(*fresh, GetParam().secondMap, GetParam().secondAlpha);
    ASSERT_EQ(again.size(), expected.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        // Compared exactly, with no tolerance: both trails hold the same points, so a reused
        // ribbon may not differ even by rounding.
        EXPECT_EQ(again[i].x, expected[i].x) << i;
        EXPECT_EQ(again[i].y, expected[i].y) << i;
        EXPECT_EQ(again[i].color.r, expected[i].color.r) << i;
        EXPECT_EQ(again[i].color.g, expected[i].color.g) << i;
        EXPECT_EQ(again[i].color.a, expected[i].color.a) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptRibbon,
    ::testing::Values(RibbonCase{"Nothing", [](TrailRenderer&) {}, FirstMap, 1.0f},
                      RibbonCase{"CameraMoved", [](TrailRenderer&) {},
                                 Affine2D::Translation(500, 900) * Affine2D::Scale(80, -80), 1.0f},
                      RibbonCase{"FadedByItsScope", [](TrailRenderer&) {}, FirstMap, 0.5f},
                      RibbonCase{"TimeMovedWithoutANewPoint",
                                 [](TrailRenderer& t) {
                                     // The position is that of the last sample, so only the ages
                                     // grow, by 0.2 s, and the colours and widths must follow.
                                     t.Sample({2, 0}, 0.6);
                                 },
                                 FirstMap, 1.0f},
                      RibbonCase{"HeadMoved",
                                 [](TrailRenderer& t) {
                                     // The clock stays at 0.4 and the position moves by just 0.01,
                                     // so a check of the time alone would miss this change.
                                     t.Sample({2.01f, 0}, 0.4);
                                 },
                                 FirstMap, 1.0f},
                      RibbonCase{"ColourChanged", [](TrailRenderer& t) { t.SetStartColor(Color(0, 1, 0, 1)); },
                                 FirstMap, 1.0f},
                      RibbonCase{"WidthChanged", [](TrailRenderer& t) { t.SetWidths(1.0f, 0.5f); }, FirstMap, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

std::shared_ptr<Sprite> Dot() { return Sprite::FromTexture("dot", Texture::Create(PixelImage(10, 10), "dot")); }

TEST(ParticleSystem, BurstParticlesLiveTheirLifetimeAndFadeOut) {
    Scene scene;
    ParticleSystem::Settings settings;
    // Both ends of each range are equal here, so every particle gets the same lifetime, speed and
    // size and the results can be worked out exactly.
    settings.lifetime = {1.0f, 1.0f};
    settings.speed = {2.0f, 2.0f};
    settings.direction = 0.0f;
    settings.spread = 0.0f;
    settings.bursts = {{0.0f, 12}, {0.5f, 3}};
    settings.endSizeFactor = 0.5f;
    settings.startSize = {1.0f, 1.0f};
    GameObject* object = scene.CreateGameObject("Burst");
    object->GetTransform().SetPosition({1, 1, 0});
    auto* particles = object->AddComponent<ParticleSystem>(settings);
    particles->SetSprite(Dot());

    particles->Play();
    // The burst at time 0 is emitted by Play itself, before any step.
    EXPECT_EQ(particles->ParticleCount(), 12);
    FrameStepper::AdvanceSeconds(scene, 0.5f, 0.1f);
    EXPECT_EQ(particles->ParticleCount(), 15);
    const auto& first = particles->Particles().front();
    EXPECT_NEAR(first.position.x, 2.0f, 1e-4f);  // 1 + 2 units/s * 0.5 s
    EXPECT_NEAR(first.position.y, 1.0f, 1e-4f);
    // The particle is 0.5 s into a life of 1 s: alpha has fallen halfway to 0, and size is halfway
    // between 1 and 0.5, which is 0.75.
    EXPECT_NEAR(particles->ColorOf(first).a, 0.5f, 1e-4f);
    EXPECT_NEAR(particles->SizeOf(first), 0.75f, 1e-4f);
    EXPECT_TRUE(particles->IsPlaying());

    // The cycle ends at 1 s; the first burst dies at 1 s, the second at 1.5 s.
    FrameStepper::AdvanceSeconds(scene, 0.6f, 0.1f);
    // Playing refers to the emission cycle, so it is over at 1.1 s although the three particles of
    // the second burst are still there.
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_EQ(particles->ParticleCount(), 3);
    FrameStepper::AdvanceSeconds(scene, 0.5f, 0.1f);
    EXPECT_EQ(particles->ParticleCount(), 0);
}

struct LifetimeCase {
    const char* name;
    float elapsed;
    int expectedAlive;
};

class ParticleLifetimes : public ::testing::TestWithParam<LifetimeCase> {};

TEST_P(ParticleLifetimes, AStepPastTheLifetimeRemovesTheParticles) {
    ParticleSystem particles;
    ParticleSystem::Settings settings;
    settings.lifetime = {0.5f, 0.5f};
    settings.gravity = {0.0f, -10.0f};
    settings.bursts = {{0.0f, 8}};
    particles.SetSettings(settings);
    // Play comes after SetSettings because it emits the burst at once: the Fresh case takes no
    // step and still expects 8 particles.
    particles.Play();
    // The small margin keeps rounding in the summed t from adding a step. JustBefore must take
    // nine steps of 0.05; a tenth would reach 0.5 and remove the particles.
    for (float t = 0.0f; t + 1e-4f < GetParam().elapsed; t += 0.05f) particles.Simulate(0.05f);
    EXPECT_EQ(particles.ParticleCount(), GetParam().expectedAlive);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleLifetimes,
                         ::testing::Values(LifetimeCase{"Fresh", 0.0f, 8}, LifetimeCase{"Midway", 0.25f, 8},
                                           LifetimeCase{"JustBefore", 0.45f, 8}, LifetimeCase{"Expired", 0.5f, 0},
                                           LifetimeCase{"Long", 2.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleSystem, RateLoopingAndTheParticleCap) {
    ParticleSystem particles;
    ParticleSystem::Settings settings;
    // Longer than the 1.5 s simulated first, so no particle expires and the count equals the
    // number emitted.
    settings.lifetime = {10.0f, 10.0f};
    settings.duration = 1.0f;
    settings.rateOverTime = 20.0f;
    settings.looping = false;
    settings.maxParticles = 1000;
    particles.SetSettings(settings);
    particles.Play();
    for (int i = 0; i < 30; ++i) particles.Simulate(0.05f);  // 1.5 s: emission stops at 1 s
    // 20 per second over a duration of 1 s gives 20, although 1.5 s were simulated.
    EXPECT_EQ(particles.ParticleCount(), 20);
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_TRUE(particles.IsAlive());

    settings.looping = true;
    settings.rateOverTime = 0.0f;
    settings.bursts = {{0.0f, 5}};
    settings.maxParticles = 12;
    particles.SetSettings(settings);
    // Removes the 20 particles left from the first part, which alone would exceed the new cap of
    // 12.
    particles.Clear();
    particles.Play();
    // One step covers the whole cycle of 1 s, so the 5 particles from Play are joined by 5 more.
    particles.Simulate(1.0f);  // second cycle bursts again
    EXPECT_EQ(particles.ParticleCount(), 10);
    particles.Simulate(1.0f);  // third burst hits the cap
    // 10 + 5 would be 15, so only two particles of this burst fit under the cap.
    EXPECT_EQ(particles.ParticleCount(), 12);
    // A looping system would go on bursting, so it has to be stopped before it can die out; the 20
    // s that follow outlast the lifetime of 10 s.
    particles.Stop();
    particles.Simulate(20.0f);
    EXPECT_FALSE(particles.IsAlive());
}

}  // namespace
}  // namespace engine
