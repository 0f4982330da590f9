/*
 * Drives an input field the way a user would: a tap gives it focus, then text and keys go through
 * the event system, not to the field itself. Each test compares the field's text, and where
 * relevant its label, parsed value, caret or reported edits. Without the first tap the typed input
 * would be ignored.
 */
#include <gtest/gtest.h>

#include <optional>

#include "UiTestScene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using uitest::UiTestScene;

struct InputFixture : ::testing::Test {
    UiTestScene ui;
    GameObject* object = UiTestScene::Panel(*ui.canvasObject, "Amount", 140.0f, 900.0f, 800.0f, 120.0f);
    GameObject* label = UiTestScene::Panel(*object, "Text", 0.0f, 0.0f, 800.0f, 120.0f, false);
    Text* text = label->AddComponent<Text>();
    InputField* field = object->AddComponent<InputField>();
    std::vector<std::string> ended;
    // Kept as a member so that it lasts as long as the fixture. It is declared after the list that
    // its callback fills, so it is also destroyed before that list.
    Subscription subscription = field->OnEndEdit.Subscribe([this](const std::string& t) { ended.push_back(t); });
    // The centre of the field: 140 + 800 / 2 = 540 and 900 + 120 / 2 = 960.
    const Vector2 at = UiTestScene::Screen(540.0f, 960.0f);

    InputFixture() { field->SetTextComponent(text); }
};

struct Typing {
    const char* name;
    std::vector<std::string> pieces;  // typed one after another; "<" is a backspace
    std::string expectedText;
    std::optional<long long> expectedValue;
};

class IntegerInput : public InputFixture, public ::testing::WithParamInterface<Typing> {};

TEST_P(IntegerInput, AcceptsOnlyWhatParsesAsAnInteger) {
    field->SetContentType(InputField::ContentType::IntegerNumber);
    ui.pointer.Tap(at);
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(ui.events->WantsTextInput());
    for (const std::string& piece : GetParam().pieces) {
        if (piece == "<") {
            ui.events->ProcessKey(TextKey::Backspace);
        } else {
            ui.events->ProcessText(piece);
        }
    }
    EXPECT_EQ(field->GetText(), GetParam().expectedText);
    EXPECT_EQ(text->GetText(), GetParam().expectedText);
    EXPECT_EQ(field->IntegerValue(), GetParam().expectedValue);
}

// Filtering works per character, not per piece: "1a" keeps the 1, and "--7" keeps the first minus
// only. A minus is accepted just at the start. Twenty digits are valid text but exceed long long,
// so the value is empty. The third backspace meets an empty field and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Sequences, IntegerInput,
    ::testing::Values(Typing{"Digits", {"1", "2", "3"}, "123", 123},
                      Typing{"LettersAndSignsDropped", {"1a", "+2", ".5", " "}, "125", 125},
                      Typing{"LeadingMinus", {"-", "4", "2"}, "-42", -42},
                      Typing{"MinusOnlyFirst", {"4", "-", "2"}, "42", 42},
                      Typing{"SecondMinusDropped", {"--7"}, "-7", -7},
                      Typing{"LoneMinusHasNoValue", {"-"}, "-", std::nullopt},
                      Typing{"BackspaceRemoves", {"12", "<", "<", "<"}, "", std::nullopt},
                      Typing{"TooLargeHasNoValue", {"99999999999999999999"}, "99999999999999999999", std::nullopt},
                      Typing{"NonAsciiDropped", {"5\xc3\xa9", "\xe2\x82\xac"}, "5", 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFixture, EnterAndTapOutsideEndTheEditOnce) {
    ui.pointer.Tap(at);
    ui.events->ProcessText("ab");
    ui.events->ProcessKey(TextKey::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));
    ui.events->ProcessText("c");  // no focus: ignored
    EXPECT_EQ(field->GetText(), "ab");

    // Focusing again keeps the old text and types after it. The list then gains one entry, "abc",
    // so the edit already ended by Enter is not reported twice.
    ui.pointer.Tap(at);
    ui.events->ProcessText("c");
    ui.pointer.Tap(UiTestScene::Screen(50.0f, 50.0f));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(ui.events->WantsTextInput());
    EXPECT_EQ(ended, (std::vector<std::string>{"ab", "abc"}));
}

TEST_F(InputFixture, CaretEditsInTheMiddleAndTheLimitCountsCharacters) {
    field->SetCharacterLimit(4);
    ui.pointer.Tap(at);
    ui.events->ProcessText("\xc3\xa9t\xc3\xa9");  // three characters, five bytes
    ui.events->ProcessKey(TextKey::Left);
    ui.events->ProcessKey(TextKey::Left);
    // Two steps left from the end put the caret after the first character, not after a byte. With
    // three of four characters used, X goes in there and the rest is dropped.
    ui.events->ProcessText("XYZ");  // only one fits
    EXPECT_EQ(field->GetText(), "\xc3\xa9Xt\xc3\xa9");
    ui.events->ProcessKey(TextKey::Home);
    ui.events->ProcessKey(TextKey::Delete);
    EXPECT_EQ(field->GetText(), "Xt\xc3\xa9");
    EXPECT_EQ(field->CaretPosition(), 0);
}

}  // namespace
}  // namespace engine
