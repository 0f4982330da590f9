/*
 * Assembles the tutorial's canvas in code: a root, then the manager's object, the focus panel, the
 * speech layer and the hand as its children. File-local helpers create the rects, place them and
 * fill in the handler fields that point at the widgets. Build finishes by linking the panel, the
 * hand and the handlers' parent into the manager; the speech handler and the tips are only
 * returned in TutorialCanvas for the caller to wire.
 */
#include "game/tutorial/TutorialCanvasBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/core/GlobalConstants.h"
#include "game/tutorial/TalkingPersonHandler.h"
#include "game/tutorial/TutorialDarkPanelHandler.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/UiTipsHandler.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Where the tutorial's pieces stand, in reference-screen units (1080 x 1920,
// y up): the character rises from the bottom edge (its picture ends at the
// waist), its bubble over the lower board, moved down below the lowest cell of a bigger board.
struct Look {
    // The character spans x 40 to 340 and y 0 to 420, so it overlaps the bubble's lower-left
    // corner by 50 by 20 units; the bubble is created after it.
    static constexpr Vector2 CharacterFeet{190.0f, 0.0f};
    static constexpr Vector2 CharacterSize{300.0f, 420.0f};
    static constexpr Vector2 BubbleMin{290.0f, 400.0f};
    static constexpr Vector2 BubbleMax{1050.0f, 770.0f};
    static constexpr Vector2 HandSize{110.0f, 150.0f};
    // The focus panel is darker than a window's backdrop: only the hole matters.
    static constexpr float ShadeAlpha = 0.72f;
    // Behind the speech bubble the board stays in view.
    static constexpr float DialogShadeAlpha = 0.35f;
};

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

// The cast is unchecked: the object must have been created with a RectTransform, as Child does.
RectTransform& RectOf(GameObject* object) { return static_cast<RectTransform&>(object->GetTransform()); }

GameObject* Child(GameObject& parent, const char* name) { return parent.CreateChild<RectTransform>(name); }

GameObject* Stretched(GameObject& parent, const char* name) {
    GameObject* object = Child(parent, name);
    RectOf(object).StretchToParent();
    return object;
}

// A rectangle between two points of the reference screen.
void PlaceBetween(GameObject* object, Vector2 min, Vector2 max) {
    RectTransform& rect = RectOf(object);
    // With both anchors and the pivot at the bottom-left, the anchored position is the rectangle's
    // lower-left corner and the size delta its full size: the bubble, (290, 400) to (1050, 770),
    // becomes 760 by 370 at (290, 400).
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta({max.x - min.x, max.y - min.y});
    rect.SetAnchoredPosition(min);
}

engine::Text* AddText(GameObject* object, const Theme& theme, const char* term, float size, Color color) {
    auto* text = object->AddComponent<engine::Text>(theme.TitleFont(), "", size);
    text->SetColor(color);
    text->SetWrap(true);
    // Long translations shrink to fit, down to 60% of the size: 40 may drop to 24.
    text->SetBestFit(true, size * 0.6f, size);
    object->AddComponent<engine::LocalizedText>(theme.Terms, term);
    return text;
}

TutorialDarkPanelHandler* BuildDarkPanel(GameObject& canvas, const Theme& theme) {
    GameObject* panelObject = Stretched(canvas, "DarkPanel");
    auto* panel = panelObject->AddComponent<TutorialDarkPanelHandler>();
    // The four shades get no placement here; the handler's FitSizes lays them round the hole
    // whenever the panel is set up or shown.
    auto shade = [&](const char* name) {
        GameObject* part = Child(*panelObject, name);
        return part->AddComponent<Image>(nullptr, WithAlpha(theme.Colors.Backdrop, Look::ShadeAlpha));
    };
    panel->Left = shade("Left");
    panel->Top = shade("Top");
    panel->Right = shade("Right");
    panel->Bottom = shade("Bottom");
    // The hole itself: clear, and letting every touch through to the target.
    panel->Center = Child(*panelObject, "Center")->AddComponent<Image>(nullptr, Color{1.0f, 1.0f, 1.0f, 0.0f});
    panel->Center->SetRaycastTarget(false);
    panelObject->SetActive(false);
    return panel;
}

TalkingPersonHandler* BuildTalkingPerson(GameObject& canvas, const Theme& theme) {
    GameObject* layer = Stretched(canvas, "TalkingPerson");
    auto* handler = layer->AddComponent<TalkingPersonHandler>();

    // A tap anywhere goes on: the player should not have to hunt for the bubble.
    GameObject* catcher = Stretched(*layer, "TapCatcher");
    auto* shade = catcher->AddComponent<Image>(nullptr, WithAlpha(theme.Colors.Backdrop, Look::DialogShadeAlpha));
    auto* button = catcher->AddComponent<engine::Button>();
    button->SetTargetGraphic(shade);
    // The lambda holds a bare handler pointer, so the subscription is kept by that same handler
    // and does not outlive it.
    handler->Keep(button->OnClick.Subscribe([handler] { handler->OnUserClicked(); }));
    handler->TapCatcher = shade;

    GameObject* dialog = Stretched(*layer, "Dialog");
    handler->PopInRoot = &dialog->GetTransform();
    // The pivot is a fraction of the layer: 190 / 1080 is about 0.176 and 0 / 1920 is 0, which
    // puts it at the character's feet, so that scaling the dialog keeps them in place.
    RectOf(dialog).SetPivot({Look::CharacterFeet.x / 1080.0f, Look::CharacterFeet.y / 1920.0f});

    GameObject* character = Child(*dialog, "Character");
    const auto person = theme.Sprite("talking_person");
    // A missing sprite leaves a panel-coloured rectangle. Raycasts are off so that a tap on the
    // character reaches the catcher behind it.
    character->AddComponent<Image>(person, person ? Color::White() : theme.Colors.HudPanel)->SetRaycastTarget(false);
    PlaceBetween(character, {Look::CharacterFeet.x - Look::CharacterSize.x / 2, Look::CharacterFeet.y},
                 {Look::CharacterFeet.x + Look::CharacterSize.x / 2, Look::CharacterFeet.y + Look::CharacterSize.y});

    GameObject* bubble = Child(*dialog, "Bubble");
    auto* bubbleImage = bubble->AddComponent<Image>(theme.Sprite("speech_bubble"), theme.Colors.WindowFace);
    bubbleImage->SetType(Image::Type::Sliced);
    bubbleImage->SetPixelsPerUnitMultiplier(0.5f);
    bubbleImage->SetRaycastTarget(false);
    PlaceBetween(bubble, Look::BubbleMin, Look::BubbleMax);

    GameObject* line = Child(*bubble, "Text");
    RectTransform& lineRect = RectOf(line);
    lineRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The bubble's tail takes the lower part of its picture.
    const float padding = theme.Space.Padding;
    // The offsets inset the text from its stretched anchors, with twice the padding at the bottom.
    lineRect.SetOffsetMin({padding, padding * 2.0f});
    lineRect.SetOffsetMax({-padding, -padding});
    handler->Text = AddText(line, theme, "", theme.Sizes.Body, theme.Colors.TextDark);
    handler->MainTextLocalize = line->GetComponent<engine::LocalizedText>();

    GameObject* hint = Child(*dialog, "TapHint");
    // Sits 6 units under the bubble and is 60 tall: y runs from 334 to 394 and x from 290 to 1030.
    PlaceBetween(hint, {Look::BubbleMin.x, Look::BubbleMin.y - 66.0f},
                 {Look::BubbleMax.x - 20.0f, Look::BubbleMin.y - 6.0f});
    auto* hintText =
        AddText(hint, theme, TalkingPersonHandler::TapToContinueTerm, theme.Sizes.Caption, theme.Colors.Text);
    hintText->SetAlignment(engine::Text::Anchor::MiddleRight);
    hintText->SetOutline(theme.Sizes.Outline, theme.Colors.Outline);

    handler->Bubble = &RectOf(bubble);
    handler->TapHint = &RectOf(hint);
    handler->TapHintLocalize = hint->GetComponent<engine::LocalizedText>();
    // The handler moves the bubble to stay clear of the board, so it also needs the resting
    // corners, which a moved rect no longer holds.
    handler->BubbleMin = Look::BubbleMin;
    handler->BubbleMax = Look::BubbleMax;
    layer->SetActive(false);
    return handler;
}

Image* BuildSwipeCursor(GameObject& canvas, const Theme& theme) {
    GameObject* hand = Child(canvas, "SwipeCursor");
    // Without the sprite the pivot falls back to the top centre of the rectangle, so its upper
    // edge marks the point.
    const auto sprite = theme.Sprite("pointing_hand");
    auto* image = hand->AddComponent<Image>(sprite, theme.Colors.Text);
    image->SetRaycastTarget(false);
    RectTransform& rect = RectOf(hand);
    rect.SetSizeDelta(Look::HandSize);
    // The fingertip is the point the hand shows.
    rect.SetPivot(sprite ? sprite->Pivot() : Vector2{0.5f, 1.0f});
    hand->SetActive(false);
    return image;
}

}  // namespace

TutorialCanvas TutorialCanvasBuilder::Build(engine::Scene& scene, const Theme& theme) {
    TutorialCanvas out;
    engine::Scene::ActivationBatch batch(scene);
    GameObject* root = scene.CreateGameObject<RectTransform>("TutorialCanvas");
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<engine::Canvas>(engine::Canvas::RenderMode::ScreenSpaceOverlay,
                                       GlobalConstants::RenderingLayers::TutorialCanvas);
    out.Root = root;

    GameObject* managerObject = Stretched(*root, "TutorialManager");
    // Unlike the panel, the speech layer and the hand, this object is not deactivated.
    out.Manager = managerObject->AddComponent<TutorialManager>();
    out.Tips = managerObject->AddComponent<UiTipsHandler>();
    out.HandlersParent = &Stretched(*managerObject, "TutorialStepsHandlers")->GetTransform();

    // Creation order sets the sibling order: the hand comes last so that it draws above the panel
    // and the bubble.
    out.DarkPanel = BuildDarkPanel(*root, theme);
    out.TalkingPerson = BuildTalkingPerson(*root, theme);
    out.SwipeCursor = BuildSwipeCursor(*root, theme);

    out.Manager->DarkPanel = out.DarkPanel;
    out.Manager->SwipeCursor = out.SwipeCursor;
    out.Manager->TutorialStepshandlersParent = out.HandlersParent;
    return out;
}

}  // namespace game
