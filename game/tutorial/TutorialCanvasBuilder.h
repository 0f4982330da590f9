#pragma once
#include <memory>

namespace engine {
class ContentBundle;
class Font;
class GameObject;
class Image;
class ITermSource;
class Scene;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class TalkingPersonHandler;
class TutorialDarkPanelHandler;
class TutorialManager;
class UiTipsHandler;

// The tutorial's pictures: the world bundle's "MainUiItems" sprites and font.
// A missing sprite leaves its role empty: the element then draws a plain shape.
struct TutorialArt {
    std::shared_ptr<engine::Sprite> TalkingPerson;
    std::shared_ptr<engine::Sprite> SpeechBubble;
    std::shared_ptr<engine::Sprite> PointingHand;
    std::shared_ptr<engine::Font> Font;

    static TutorialArt FromBundle(engine::ContentBundle& bundle);
};

// What the builder made; the composition root wires it (TutorialManager's
// Construct, the handlers, the tips' Init).
struct TutorialCanvas {
    engine::GameObject* Root = nullptr;
    TutorialManager* Manager = nullptr;
    TutorialDarkPanelHandler* DarkPanel = nullptr;
    engine::Image* SwipeCursor = nullptr;
    TalkingPersonHandler* TalkingPerson = nullptr;
    UiTipsHandler* Tips = nullptr;
    engine::Transform* HandlersParent = nullptr;
};

// Builds the tutorial's screen canvas over everything but the loading screen
// (`TutorialCanvas` order 1200): the focus panel, the speech bubble with the
// talking character, the pointing hand (above both), and the objects of the
// manager, the tips and the handlers' parent. Everything starts hidden.
//
//   TutorialCanvas canvas = TutorialCanvasBuilder::Build(scene, TutorialArt::FromBundle(bundle), &localization);
//   TutorialStepHandlersBuilder::Build(canvas, collaborators);   // the steps' handlers
//   canvas.Manager->Construct(&saveManager.OnNeedToSave, &gameManager, &analytics, canvas.TalkingPerson);
//   canvas.Tips->Init(*canvas.Manager, board, gameManager.OnShowTipsStart, gameManager.OnShowTipsStop, levels);
class TutorialCanvasBuilder {
public:
    static TutorialCanvas Build(engine::Scene& scene, const TutorialArt& art, const engine::ITermSource* terms);
};

}  // namespace game
