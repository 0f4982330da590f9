/*
 * Checks the tutorial step that points at one button: a dark panel leaves a hole around it, the
 * hand cursor appears on it, and its tap completes the step. The world here has a target button
 * and a full-screen board behind it, and counts the taps that reach either. The tests construct
 * the step's handler first and then load the earlier steps as finished, because that load is what
 * starts the step. Taps use screen pixels with y down, while the panel's corners are measured with
 * y up.
 */
#include <array>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "game/tutorial/TutorialButtonStepHandler.h"
#include "tests/game/tutorial/TutorialTestWorld.h"

namespace game::testing {
namespace {

using engine::LogLevel;
using engine::Vector2;

// A fixed-step class as a window's step would be written.
class OpenShopStep final : public TutorialButtonStepHandler {
public:
    static constexpr TutorialSteps FixedStep = TutorialSteps::OpenShopWindow;
    OpenShopStep() : TutorialButtonStepHandler(FixedStep) {}

    int prepared = 0;

protected:
    void PrepareScreen() override { ++prepared; }
};

// The first eighteen steps finished, a button in the middle of the screen for
// the speed-boost step, and behind everything a full-screen "board" that
// counts every tap reaching it.
class ButtonStepWorld : public TutorialWorld {
public:
    // The lambdas below write to the counters through this, so a built world must stay at its
    // address. Wire comes last, once the screen objects are in place.
    ButtonStepWorld() {
        engine::GameObject* screen = scene.Find("MainScreen");
        engine::GameObject* board = screen->CreateChild<engine::RectTransform>("Board");
        Rect(board).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        board->AddComponent<engine::Image>();
        boardTaps = board->AddComponent<engine::Button>()->OnClick.Subscribe([this] { ++boardPresses; });
        // As first sibling the board lies under the other objects, so it counts just the taps that
        // nothing above it took.
        board->GetTransform().SetAsFirstSibling();

        targetObject = screen->CreateChild<engine::RectTransform>("SpeedBoostButton");
        Rect(targetObject).SetSizeDelta({200.0f, 200.0f});
        Rect(targetObject).SetAnchoredPosition({100.0f, -200.0f});
        targetObject->AddComponent<engine::Image>();
        target = targetObject->AddComponent<engine::Button>();
        targetTaps = target->OnClick.Subscribe([this] { ++targetPresses; });
        Wire();
    }

    TutorialButtonStepHandler* AddSpeedBoostStep() {
        return TutorialStepHandlersBuilder::Add<TutorialButtonStepHandler>(canvas, TutorialSteps::SpeedBoostOpen1);
    }
    // Dereferences without a check, so the target must have a place on screen.
    Vector2 TargetOnScreen() const { return *engine::testing::PointerDriver::ScreenCenterOf(*targetObject); }
    // The hole on screen (pixels, y down): left, top, right, bottom.
    std::array<float, 4> Hole() const {
        // Corner 0 is the bottom left and corner 2 the top right, so flipping y swaps their roles:
        // corners at y 650 and 870 give a top of 1050 and a bottom of 1270.
        const auto corners = canvas.DarkPanel->Center->GetRectTransform()->GetWorldCorners();
        return {corners[0].x, 1920.0f - corners[2].y, corners[2].x, 1920.0f - corners[0].y};
    }

    engine::GameObject* targetObject = nullptr;
    engine::Button* target = nullptr;
    int targetPresses = 0;
    int boardPresses = 0;
    engine::Subscription targetTaps;
    engine::Subscription boardTaps;
};

class TutorialButtonStepTest : public ::testing::Test, public ButtonStepWorld {};

TEST_F(TutorialButtonStepTest, AButtonStepFramesItsButtonPulsesOnItAndCompletesOnItsTap) {
    AddSpeedBoostStep()->Construct(*manager, *target);
    // Eighteen finished steps make the nineteenth, SpeedBoostOpen1, the running one.
    LoadFinishedUpTo(18);
    ASSERT_EQ(RunningStep(), TutorialSteps::SpeedBoostOpen1);
    ASSERT_TRUE(PanelShown());
    const Vector2 at = TargetOnScreen();
    const auto hole = Hole();
    // The 200-pixel button reaches 100 pixels from its centre; the hole is a tenth larger, 220
    // pixels, and reaches about 110.
    EXPECT_LT(hole[0], at.x - 100.0f) << "the hole frames the whole button";
    EXPECT_GT(hole[2], at.x + 100.0f);
    EXPECT_LT(hole[1], at.y - 100.0f);
    EXPECT_GT(hole[3], at.y + 100.0f);
    EXPECT_TRUE(CursorVisible());
    EXPECT_NEAR(CursorAt().x, at.x, 1.0f);
    EXPECT_NEAR(CursorAt().y, at.y, 1.0f);

    Tap(at);
    EXPECT_EQ(targetPresses, 1) << "the tap reaches the button through the hole";
    EXPECT_EQ(RunningStep(), TutorialSteps::SpeedBoostBuy1);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(CursorVisible());
    EXPECT_TRUE(manager->IsStepFinished(TutorialSteps::SpeedBoostOpen1));
    // The list holds the 18 loaded steps and the one just tapped, so the count must stay at 19.
    Tap(at);
    EXPECT_EQ(manager->TutorialStepsFinishedList().size(), 19u) << "a second tap completes nothing";
}

// A handler made after the manager was constructed is still found; the
// lookup runs when the step starts, so a button built later is framed.
TEST_F(TutorialButtonStepTest, AFixedStepHandlerAddedLateFindsItsButtonWhenItStarts) {
    engine::Button* shopButton = nullptr;
    OpenShopStep* step = TutorialStepHandlersBuilder::Add<OpenShopStep>(canvas);
    // The lookup captures the variable by reference and would still give null here. It works
    // because the handler asks again when the step starts, after shopButton is set.
    step->Construct(*manager, [&shopButton] { return shopButton; });
    EXPECT_EQ(step->GetGameObject()->Name(), "OpenShopWindow");
    EXPECT_FALSE(step->GetGameObject()->ActiveSelf());
    shopButton = target;

    LoadFinishedUpTo(29);
    EXPECT_EQ(step->prepared, 1);
    EXPECT_EQ(step->TargetButton(), target);
    EXPECT_TRUE(PanelShown());
    // Presses the button directly, without the pointer, so this proves the click completes the
    // step whatever the panel covers.
    target->Press();
    EXPECT_EQ(RunningStep(), TutorialSteps::OpenShopWindowOthersTab);
}

// A button that cannot be tapped would leave the player under a panel that
// takes every touch: the step says so and lets the chain go on.
TEST_F(TutorialButtonStepTest, AStepWhoseButtonIsMissingOrHiddenWarnsAndCompletes) {
    struct Case {
        const char* name;
        bool exists;
        const char* warning;
    };
    for (const Case& c :
         {Case{"missing", false, "Tutorial step SpeedBoostOpen1 has no button to point at. Skipping."},
          Case{"hidden", true, "Tutorial step SpeedBoostOpen1 has no visible button to point at. Skipping."}}) {
        SCOPED_TRACE(c.name);
        ButtonStepWorld world;
        // In the missing case the object stays active but the step is handed null; in the hidden
        // case the step gets a real button whose object is inactive. The two must give different
        // warnings.
        world.targetObject->SetActive(!c.exists);
        engine::Button* button = c.exists ? world.target : nullptr;
        world.AddSpeedBoostStep()->Construct(*world.manager, [button] { return button; });
        world.LoadFinishedUpTo(18);
        EXPECT_TRUE(world.log.Contains(LogLevel::Warning, c.warning));
        EXPECT_EQ(world.RunningStep(), TutorialSteps::SpeedBoostBuy1);
        EXPECT_FALSE(world.PanelShown());
        EXPECT_FALSE(world.CursorVisible());
    }
}

// Each dark rectangle around the hole takes a tap meant for what lies below it.
struct Shade {
    const char* name;
    // From the hole's edge outwards, in pixels.
    Vector2 (*Outside)(const std::array<float, 4>& hole, Vector2 centre);
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Shade& shade, std::ostream* out) { *out << shade.name; }

class TutorialFocusShades : public ::testing::TestWithParam<Shade>, public ButtonStepWorld {};

// The points lie 60 pixels beyond one edge and level with the centre on the other axis. For a hole
// of 530, 1050, 750, 1270 around (640, 1160), Above gives (640, 990) and Left gives (470, 1160).
const Shade Shades[] = {
    {"Above",
     [](const std::array<float, 4>& h, Vector2 c) {
         return Vector2{c.x, h[1] - 60.0f};
     }},
    {"Below",
     [](const std::array<float, 4>& h, Vector2 c) {
         return Vector2{c.x, h[3] + 60.0f};
     }},
    {"Left",
     [](const std::array<float, 4>& h, Vector2 c) {
         return Vector2{h[0] - 60.0f, c.y};
     }},
    {"Right",
     [](const std::array<float, 4>& h, Vector2 c) {
         return Vector2{h[2] + 60.0f, c.y};
     }},
};

TEST_P(TutorialFocusShades, ATapOnTheShadeReachesNeitherTheButtonNorWhatLiesBelow) {
    AddSpeedBoostStep()->Construct(*manager, *target);
    LoadFinishedUpTo(18);
    ASSERT_TRUE(PanelShown());
    const Vector2 centre = TargetOnScreen();
    const Vector2 outside = GetParam().Outside(Hole(), centre);

    // A control tap with the panel hidden proves that this point does reach the board. Without it,
    // a point that missed the board would pass the check below for the wrong reason.
    canvas.DarkPanel->Hide();
    Tap(outside);
    ASSERT_EQ(boardPresses, 1) << "without the panel the tap lands on the board";
    canvas.DarkPanel->Show();

    Tap(outside);
    EXPECT_EQ(boardPresses, 1) << "the shade takes the tap";
    EXPECT_EQ(targetPresses, 0);
    EXPECT_EQ(RunningStep(), TutorialSteps::SpeedBoostOpen1);
    Tap(centre);
    EXPECT_EQ(targetPresses, 1) << "the hole still lets the button through";
}

// The names become part of the test names, so they must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EachShade, TutorialFocusShades, ::testing::ValuesIn(Shades),
                         [](const ::testing::TestParamInfo<Shade>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
