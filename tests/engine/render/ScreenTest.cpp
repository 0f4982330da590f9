#include <gtest/gtest.h>

#include "engine/render/Screen.h"

namespace engine {
namespace {

TEST(Screen, SafeAreaStaysOnTheScreenAndChangesAreReported) {
    Screen screen;
    int changes = 0;
    auto subscription = screen.OnChanged.Subscribe([&] { ++changes; });
    EXPECT_EQ(screen.SafeArea(), Rect(0, 0, 1080, 1920));
    EXPECT_FALSE(screen.IsLandscape());

    const struct {
        Rect requested;
        Rect expected;
    } cases[] = {
        {Rect(0, 0, 1080, 1800), Rect(0, 0, 1080, 1800)},        // a notch at the top
        {Rect(-20, 60, 1200, 1800), Rect(0, 60, 1080, 1800)},    // past the left and right edges
        {Rect(2000, 0, 10, 10), Rect(1080, 0, 0, 10)},           // entirely outside: an empty strip at the edge
    };
    for (const auto& c : cases) {
        screen.SetSafeArea(c.requested);
        EXPECT_EQ(screen.SafeArea(), c.expected) << c.requested;
    }
    EXPECT_EQ(changes, 3);
    screen.SetSafeArea(Rect(2000, 0, 10, 10));  // the same again: no change
    EXPECT_EQ(changes, 3);

    screen.SetSize({1920, 1080});
    EXPECT_EQ(screen.SafeArea(), Rect(0, 0, 1920, 1080));
    screen.SetSize({0, 1080});
    EXPECT_EQ(screen.Size(), (PixelSize{1920, 1080}));
    screen.SetOrientation(Screen::Orientation::LandscapeLeft);
    EXPECT_TRUE(screen.IsLandscape());
    EXPECT_EQ(changes, 5);
}

}  // namespace
}  // namespace engine
