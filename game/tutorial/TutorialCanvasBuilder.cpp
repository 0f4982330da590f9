#include "game/tutorial/TutorialCanvasBuilder.h"

#include "engine/content/ContentBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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

// The tutorial layer's look, in reference-screen units (1080 x 1920, y up).
struct Look {
    static constexpr Color Shade{0.02f, 0.03f, 0.1f, 0.72f};
    static constexpr Color DialogShade{0.02f, 0.03f, 0.1f, 0.35f};
    static constexpr Color Ink{0.13f, 0.14f, 0.24f, 1.0f};
    static constexpr Color HintInk{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color HintOutline{0.05f, 0.06f, 0.16f, 1.0f};
    static constexpr Vector2 CharacterFeet{210.0f, 430.0f};
    static constexpr Vector2 CharacterSize{300.0f, 420.0f};
    static constexpr Vector2 BubbleMin{250.0f, 800.0f};
    static constexpr Vector2 BubbleMax{1040.0f, 1180.0f};
    static constexpr float BubblePadding = 56.0f;
    static constexpr float LineSize = 46.0f;
    static constexpr float HintSize = 36.0f;
    static constexpr Vector2 HandSize{110.0f, 150.0f};
};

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
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta({max.x - min.x, max.y - min.y});
    rect.SetAnchoredPosition(min);
}

engine::Text* AddText(GameObject* object, const TutorialArt& art, const engine::ITermSource* terms, const char* term,
                      float size, Color color) {
    auto* text = object->AddComponent<engine::Text>(art.Font, "", size);
    text->SetColor(color);
    text->SetWrap(true);
    text->SetBestFit(true, size * 0.6f, size);
    object->AddComponent<engine::LocalizedText>(terms, term);
    return text;
}

TutorialDarkPanelHandler* BuildDarkPanel(GameObject& canvas) {
    GameObject* panelObject = Stretched(canvas, "DarkPanel");
    auto* panel = panelObject->AddComponent<TutorialDarkPanelHandler>();
    auto shade = [&](const char* name) {
        GameObject* part = Child(*panelObject, name);
        return part->AddComponent<Image>(nullptr, Look::Shade);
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

TalkingPersonHandler* BuildTalkingPerson(GameObject& canvas, const TutorialArt& art, const engine::ITermSource* terms) {
    GameObject* layer = Stretched(canvas, "TalkingPerson");
    auto* handler = layer->AddComponent<TalkingPersonHandler>();

    // A tap anywhere goes on: the player should not have to hunt for the bubble.
    GameObject* catcher = Stretched(*layer, "TapCatcher");
    auto* shade = catcher->AddComponent<Image>(nullptr, Look::DialogShade);
    auto* button = catcher->AddComponent<engine::Button>();
    button->SetTargetGraphic(shade);
    handler->Keep(button->OnClick.Subscribe([handler] { handler->OnUserClicked(); }));

    GameObject* dialog = Stretched(*layer, "Dialog");
    handler->PopInRoot = &dialog->GetTransform();
    RectOf(dialog).SetPivot({Look::CharacterFeet.x / 1080.0f, Look::CharacterFeet.y / 1920.0f});

    GameObject* character = Child(*dialog, "Character");
    character->AddComponent<Image>(art.TalkingPerson, art.TalkingPerson ? Color::White() : Look::Ink)
        ->SetRaycastTarget(false);
    PlaceBetween(character, {Look::CharacterFeet.x - Look::CharacterSize.x / 2, Look::CharacterFeet.y},
                 {Look::CharacterFeet.x + Look::CharacterSize.x / 2, Look::CharacterFeet.y + Look::CharacterSize.y});

    GameObject* bubble = Child(*dialog, "Bubble");
    auto* bubbleImage = bubble->AddComponent<Image>(art.SpeechBubble, Color::White());
    bubbleImage->SetType(Image::Type::Sliced);
    bubbleImage->SetPixelsPerUnitMultiplier(0.5f);
    bubbleImage->SetRaycastTarget(false);
    PlaceBetween(bubble, Look::BubbleMin, Look::BubbleMax);

    GameObject* line = Child(*bubble, "Text");
    RectTransform& lineRect = RectOf(line);
    lineRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The bubble's tail takes the lower part of its picture.
    lineRect.SetOffsetMin({Look::BubblePadding, Look::BubblePadding * 1.5f});
    lineRect.SetOffsetMax({-Look::BubblePadding, -Look::BubblePadding});
    handler->Text = AddText(line, art, terms, "", Look::LineSize, Look::Ink);
    handler->MainTextLocalize = line->GetComponent<engine::LocalizedText>();

    GameObject* hint = Child(*dialog, "TapHint");
    PlaceBetween(hint, {Look::BubbleMin.x, Look::BubbleMin.y - 90.0f}, {Look::BubbleMax.x, Look::BubbleMin.y - 10.0f});
    auto* hintText = AddText(hint, art, terms, "TalkingPersonTapToContinue", Look::HintSize, Look::HintInk);
    hintText->SetAlignment(engine::Text::Anchor::MiddleRight);
    hintText->SetOutline(3.0f, Look::HintOutline);

    layer->SetActive(false);
    return handler;
}

Image* BuildSwipeCursor(GameObject& canvas, const TutorialArt& art) {
    GameObject* hand = Child(canvas, "SwipeCursor");
    auto* image = hand->AddComponent<Image>(art.PointingHand, art.PointingHand ? Color::White() : Look::HintInk);
    image->SetRaycastTarget(false);
    RectTransform& rect = RectOf(hand);
    rect.SetSizeDelta(Look::HandSize);
    // The fingertip is the point the hand shows.
    rect.SetPivot(art.PointingHand ? art.PointingHand->Pivot() : Vector2{0.5f, 1.0f});
    hand->SetActive(false);
    return image;
}

}  // namespace

TutorialArt TutorialArt::FromBundle(engine::ContentBundle& bundle) {
    TutorialArt art;
    if (auto atlas = bundle.GetAtlas("MainUiItems")) {
        art.TalkingPerson = atlas->TryGetSprite("talking_person");
        art.SpeechBubble = atlas->TryGetSprite("speech_bubble");
        art.PointingHand = atlas->TryGetSprite("pointing_hand");
    }
    if (bundle.Has(engine::ContentBundle::Kind::Font, "DejaVuSans-Bold")) art.Font = bundle.GetFont("DejaVuSans-Bold");
    return art;
}

TutorialCanvas TutorialCanvasBuilder::Build(engine::Scene& scene, const TutorialArt& art,
                                            const engine::ITermSource* terms) {
    TutorialCanvas out;
    engine::Scene::ActivationBatch batch(scene);
    GameObject* root = scene.CreateGameObject<RectTransform>("TutorialCanvas");
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<engine::Canvas>(engine::Canvas::RenderMode::ScreenSpaceOverlay,
                                       GlobalConstants::RenderingLayers::TutorialCanvas);
    out.Root = root;

    GameObject* managerObject = Stretched(*root, "TutorialManager");
    out.Manager = managerObject->AddComponent<TutorialManager>();
    out.Tips = managerObject->AddComponent<UiTipsHandler>();
    out.HandlersParent = &Stretched(*managerObject, "TutorialStepsHandlers")->GetTransform();

    out.DarkPanel = BuildDarkPanel(*root);
    out.TalkingPerson = BuildTalkingPerson(*root, art, terms);
    out.SwipeCursor = BuildSwipeCursor(*root, art);

    out.Manager->DarkPanel = out.DarkPanel;
    out.Manager->SwipeCursor = out.SwipeCursor;
    out.Manager->TutorialStepshandlersParent = out.HandlersParent;
    return out;
}

}  // namespace game
