/*
 * Checks the creature pipeline from look to moving rig by comparing rendered pictures.
 * CreatureLook picks the features for a world and level, CreaturePainter builds a model from them,
 * CreatureRig cuts it into sprites and a skeleton, and SkeletonPreview draws that skeleton at a
 * given time. One test compares the setup pose with the uncut creature and another compares
 * moments of each animation. The look tests work on numbers alone and walk the levels of each
 * world.
 */
#include "tools/contentc/CreatureLook.h"
#include "tools/contentc/CreaturePainter.h"
#include "tools/contentc/CreatureRig.h"
#include "tools/contentc/SkeletonPreview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>

using namespace tools;

namespace {

// Mean absolute difference of the premultiplied channels, 0..255.
double MeanDifference(const Bitmap& a, const Bitmap& b) {
    // Cairo may still hold pending drawing, so both surfaces are flushed before their bytes are
    // read directly.
    cairo_surface_flush(a.Surface());
    cairo_surface_flush(b.Surface());
    const auto* pa = cairo_image_surface_get_data(a.Surface());
    const auto* pb = cairo_image_surface_get_data(b.Surface());
    // Stride and size come from a and are used for b too, so both images must have the same
    // dimensions and format. Rows are stepped by stride because it can be larger than the width
    // times 4.
    const int stride = cairo_image_surface_get_stride(a.Surface());
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width() * 4; ++x) sum += std::abs(int(pa[y * stride + x]) - int(pb[y * stride + x]));
    // Averaged over all four channels: one channel off by 8 in each pixel gives 2.0.
    return sum / (a.Width() * a.Height() * 4.0);
}

// This is the area of the bounding box, not a count of painted pixels: a 60 by 50 box gives 3000
// even if it has holes.
double Coverage(const Bitmap& image) {
    const PixelBox box = image.OpaqueBounds(0);
    return double(box.w) * box.h;
}

struct RigCase {
    const char* world;
    int level;
};

// GoogleTest finds this overload by argument lookup and prints "dragon 25" where it would
// otherwise dump the struct's bytes.
void PrintTo(const RigCase& c, std::ostream* os) { *os << c.world << " " << c.level; }

class CreatureRigTests : public ::testing::TestWithParam<RigCase> {};

}  // namespace

// Cutting a creature into parts and posing the written skeleton must give the
// creature back: a wrong sign or pivot in the offsets shows up as a large difference.
TEST_P(CreatureRigTests, SetupPoseReassemblesTheCreature) {
    const auto look = CreatureLook::For(GetParam().world, GetParam().level, 40);
    const auto model = CreaturePainter::Build("c", look);
    const auto rig = CreatureRig::Rig(model, "c_top");
    SkeletonPreview::Sprites sprites;
    // The map holds pointers into rig.sprites, so rig must stay alive and its list unchanged until
    // rendering is done.
    for (const auto& s : rig.sprites) sprites[s.name] = &s;
    const Bitmap posed = SkeletonPreview::Render(rig.skeleton, sprites, "setup", 0, CreatureRig::kGroundY);
    const Bitmap whole = CreatureRig::SetupCanvas(model);
    EXPECT_LT(MeanDifference(posed, whole), 1.5);
    // A creature that drew nothing would match its empty rig trivially.
    EXPECT_GT(Coverage(whole), 50.0 * 50.0);
}

TEST_P(CreatureRigTests, IdleLoopMovesAndBlinksThenReturnsToItsStart) {
    const auto look = CreatureLook::For(GetParam().world, GetParam().level, 40);
    const auto model = CreaturePainter::Build("c", look);
    const auto rig = CreatureRig::Rig(model, "c_top");
    SkeletonPreview::Sprites sprites;
    for (const auto& s : rig.sprites) sprites[s.name] = &s;
    for (const char* name : {"idle", "animation"}) {
        const auto& anim = rig.skeleton["animations"][name];
        const double d = anim["duration"].get<double>();
        const Bitmap start = SkeletonPreview::Render(rig.skeleton, sprites, name, 0, CreatureRig::kGroundY);
        // A quarter of the loop is used because a sine-like swing is at its peak there, while at
        // half its period it passes through its starting value again.
        const Bitmap middle = SkeletonPreview::Render(rig.skeleton, sprites, name, d * 0.25, CreatureRig::kGroundY);
        const Bitmap end = SkeletonPreview::Render(rig.skeleton, sprites, name, d, CreatureRig::kGroundY);
        EXPECT_GT(MeanDifference(start, middle), 0.05) << name << ": nothing moves";
        EXPECT_LT(MeanDifference(start, end), 0.05) << name << ": the loop jumps when it restarts";
        // Key 1 of the eyes slot must be the one that closes them, and it must fall before the end
        // of the loop to be seen. The "c/" prefix is the name given to Build.
        const double blink = anim["slots"]["eyes"]["attachment"][1]["time"].get<double>();
        EXPECT_EQ(anim["slots"]["eyes"]["attachment"][1]["name"], "c/eyes_closed");
        EXPECT_LT(blink, d);
    }
}

INSTANTIATE_TEST_SUITE_P(Creatures, CreatureRigTests,
                         ::testing::Values(RigCase{"dragon", 1}, RigCase{"dragon", 25}, RigCase{"dragon", 40},
                                           RigCase{"monster", 3}, RigCase{"monster", 30}, RigCase{"babydragon", 2},
                                           RigCase{"babydragon", 36}),
                         [](const auto& info) { return std::string(info.param.world) + "_" + std::to_string(info.param.level); });

TEST(CreatureLookTests, NeighbouringLevelsDifferAndGrandeurGrows) {
    for (const char* world : {"dragon", "monster", "babydragon"}) {
        // Stops at 39 because each level is compared with the next, which makes 39 pairs for 40
        // levels.
        for (int level = 1; level < 40; ++level) {
            const auto a = CreatureLook::For(world, level, 40), b = CreatureLook::For(world, level + 1, 40);
            // The distance is the sum of the channel differences: (0.5, 0.3, 0.2) against (0.6,
            // 0.3, 0.1) gives 0.2, which passes.
            const double colour = std::fabs(a.body.r - b.body.r) + std::fabs(a.body.g - b.body.g) + std::fabs(a.body.b - b.body.b);
            EXPECT_GT(colour, 0.15) << world << " " << level << " and " << level + 1 << " share a colour";
            // Equal values are allowed, so a feature may stay the same over several levels but
            // must not shrink.
            EXPECT_GE(b.scale, a.scale) << world << " " << level;
            EXPECT_GE(b.crown, a.crown) << world << " " << level;
            EXPECT_GE(b.glow, a.glow) << world << " " << level;
        }
        EXPECT_EQ(CreatureLook::For(world, 40, 40).crown, 3) << world;
        EXPECT_EQ(CreatureLook::For(world, 1, 40).crown, 0) << world;
        // The ladder stretches to the configured count: the last level always wears the grand crown.
        EXPECT_EQ(CreatureLook::For(world, 25, 25).crown, 3) << world;
    }
}
