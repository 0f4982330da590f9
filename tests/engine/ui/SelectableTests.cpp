/*
 * Taps, presses and drags buttons, toggles and a slider through the simulated pointer and checks
 * their state, their tint or mark, and the events they raise. Subscriptions count clicks or record
 * values in order, so a test can prove that an event came once, in the right sequence, or not at
 * all. Results are read straight after the pointer call; the scene is ticked just for the punch
 * animation, which needs time to pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

using uitest::UiTestScene;

struct ButtonFixture : ::testing::Test {
    UiTestScene ui;
    GameObject* object = UiTestScene::Panel(*ui.canvasObject, "Button", 440.0f, 910.0f, 200.0f, 100.0f);
    Button* button = object->AddComponent<Button>();
    int clicks = 0;
    // The subscription is kept as a member so that it lasts as long as the fixture, and it follows
    // the counter because its callback writes to it.
    Subscription subscription = button->OnClick.Subscribe([this] { ++clicks; });
    // The centre of the button: 440 + 200 / 2 = 540 and 910 + 100 / 2 = 960.
    const Vector2 at = UiTestScene::Screen(540.0f, 960.0f);
};

TEST_F(ButtonFixture, TapClicksOnceAndTintsWhilePressed) {
    Image* image = object->GetComponent<Image>();
    ui.pointer.Down(at);
    EXPECT_EQ(button->CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(image->TintColor(), button->Colors().pressed);
    // The tint is compared right after the release with no tick between, so a fade over several
    // frames would fail here.
    ui.pointer.Up(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->TintColor(), button->Colors().normal);
}

TEST(ButtonBlocked, NoClickWhenNotInteractableInAGroupThatForbidsItOrDisabled) {
    struct Case {
        const char* name;
        // Puts the button into the blocked state after the click counter is attached and before
        // the tap.
        std::function<void(UiTestScene&, Button&)> setUp;
    };
    const std::vector<Case> cases{
        {"not interactable", [](UiTestScene&, Button& b) { b.SetInteractable(false); }},
        {"group not interactable",
         [](UiTestScene& ui, Button&) { ui.canvasObject->AddComponent<CanvasGroup>()->SetInteractable(false); }},
        {"component disabled", [](UiTestScene&, Button& b) { b.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        // Each case gets a new scene, because a canvas group or a disabled button left over from
        // the case before would block the click by itself.
        UiTestScene ui;
        Button* button = UiTestScene::Panel(*ui.canvasObject, "Button", 440.0f, 910.0f, 200.0f, 100.0f)
                             ->AddComponent<Button>();
        int count = 0;
        auto s = button->OnClick.Subscribe([&] { ++count; });
        c.setUp(ui, *button);
        ui.pointer.Tap(UiTestScene::Screen(540.0f, 960.0f));
        EXPECT_EQ(count, 0) << c.name;
    }
}

TEST_F(ButtonFixture, PressedThenDraggedOffIsNoClick) {
    // The finger ends at y 300, well below the button's lower edge at 910, so press and release
    // are on different places.
    ui.pointer.Drag(at, UiTestScene::Screen(540.0f, 300.0f));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonFixture, DisabledStateShowsTheDisabledTint) {
    button->SetInteractable(false);
    EXPECT_EQ(button->CurrentState(), Selectable::State::Disabled);
    EXPECT_EQ(object->GetComponent<Image>()->TintColor(), button->Colors().disabled);
}

TEST_F(ButtonFixture, PunchScaleReturnsToTheStartScale) {
    // Both taps land before the first tick, and the 30 ticks that follow make half a second. If
    // the second punch took an already enlarged scale as its base, the button would stay too big.
    button->SetPunchScale(0.2f, 0.2f);
    ui.pointer.Tap(at);
    ui.pointer.Tap(at);  // a second tap during the first punch must not stack
    for (int i = 0; i < 30; ++i) ui.scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(clicks, 2);
    const Vector3 scale = object->GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(scale.y, 1.0f, 1e-4f);
}

struct ToggleFixture : ::testing::Test {
    UiTestScene ui;
    GameObject* groupObject = UiTestScene::Panel(*ui.canvasObject, "Group", 0.0f, 0.0f, 1080.0f, 300.0f, false);
    ToggleGroup* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    std::vector<Subscription> subscriptions;

    ToggleFixture() {
        for (int i = 0; i < 3; ++i) {
            // The toggles start at x 10, 310 and 610 and are 200 wide, so their centres are at
            // 110, 410 and 710, which is what At returns.
            GameObject* o = UiTestScene::Panel(*groupObject, "Toggle" + std::to_string(i), 10.0f + 300.0f * i, 10.0f,
                                               200.0f, 200.0f);
            GameObject* mark = UiTestScene::Panel(*o, "Mark", 50.0f, 50.0f, 100.0f, 100.0f);
            auto* toggle = o->AddComponent<Toggle>();
            toggle->SetMarkGraphic(mark->GetComponent<Image>());
            toggles.push_back(toggle);
            // Each entry is the toggle's index and its new state, such as 0on, so one list shows
            // both who changed and in which order.
            subscriptions.push_back(toggle->OnValueChanged.Subscribe(
                [this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "on" : "off")); }));
        }
    }
    Vector2 At(int i) const { return UiTestScene::Screen(110.0f + 300.0f * i, 110.0f); }
};

// The toggles are children of the group object but have not been given the group, so a second tap
// may switch this one off.
TEST_F(ToggleFixture, TapFlipsALoneToggleAndItsMark) {
    ui.pointer.Tap(At(0));
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[0]->MarkGraphic()->Enabled());
    ui.pointer.Tap(At(0));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[0]->MarkGraphic()->Enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"0on", "0off"}));
}

TEST_F(ToggleFixture, GroupKeepsExactlyOneOnUnlessSwitchOffIsAllowed) {
    for (Toggle* t : toggles) t->SetGroup(group);
    ui.pointer.Tap(At(0));
    ui.pointer.Tap(At(2));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
    ui.pointer.Tap(At(2));  // the only one on stays on
    EXPECT_TRUE(toggles[2]->IsOn());
    // The toggle that loses its place reports off before the new one reports on. The third tap
    // changes nothing and so adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"0on", "0off", "2on"}));

    group->SetAllowSwitchOff(true);
    // The same tap that was refused above now leaves the group with none on.
    ui.pointer.Tap(At(2));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleFixture, SettingWithoutNotifyRaisesNothing) {
    // The state changes just as with a tap, but the subscriber must not hear of it.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(changes.empty());
}

TEST(SliderInput, PressAndDragSetTheValueAlongTheBar) {
    UiTestScene ui;
    GameObject* object = UiTestScene::Panel(*ui.canvasObject, "Slider", 40.0f, 900.0f, 1000.0f, 60.0f);
    GameObject* fill = UiTestScene::Panel(*object, "Fill", 0.0f, 0.0f, 0.0f, 0.0f);
    auto* slider = object->AddComponent<Slider>();
    slider->SetFillRect(&static_cast<RectTransform&>(fill->GetTransform()));
    slider->SetRange(0.0f, 10.0f);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    auto s = slider->OnValueChanged.Subscribe([&](float v) { values.push_back(v); });
    // The bar runs from x 40 to 1040, so 260 units along it is 0.26 of the range 0 to 10, or 2.6,
    // which whole numbers turn into 3.
    ui.pointer.Down(UiTestScene::Screen(40.0f + 260.0f, 930.0f));
    EXPECT_EQ(slider->Value(), 3.0f);  // 0.26 of the bar, rounded
    // The finger is now far beyond the right end, yet the slider that took the press keeps
    // following it.
    ui.pointer.Move(UiTestScene::Screen(40.0f + 2000.0f, 930.0f));
    ui.pointer.Up(UiTestScene::Screen(40.0f + 2000.0f, 930.0f));
    EXPECT_EQ(slider->Value(), 10.0f);  // clamped at the end
    // The release at the same point repeats the value 10 and must not raise a second event.
    EXPECT_EQ(values, (std::vector<float>{3.0f, 10.0f}));
    // The fill shows the value through its right anchor, which is 1 for a full bar.
    EXPECT_FLOAT_EQ(static_cast<RectTransform&>(fill->GetTransform()).AnchorMax().x, 1.0f);
    // NaN compares false with every number, so a plain clamp could let it through. The slider
    // falls back to 0, the low end of this range.
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(slider->Value(), 0.0f);
}

}  // namespace
}  // namespace engine
