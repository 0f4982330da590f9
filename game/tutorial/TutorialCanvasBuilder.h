#pragma once
namespace engine {
class GameObject;
class Image;
class Scene;
class Transform;
}  // namespace engine

namespace game {

struct Theme;
class TalkingPersonHandler;
class TutorialDarkPanelHandler;
class TutorialManager;
class UiTipsHandler;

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
// manager, the tips and the handlers' parent. Everything starts hidden. The
// character, bubble and hand are the theme's "talking_person", "speech_bubble"
// and "pointing_hand"; without the bundle's art they are plain shapes.
//
//   TutorialCanvas canvas = TutorialCanvasBuilder::Build(scene, theme);
//   TutorialStepHandlersBuilder::Build(canvas, collaborators);   // the steps' handlers
//   canvas.Manager->Construct(&saveManager.OnNeedToSave, &gameManager, &analytics, canvas.TalkingPerson);
//   canvas.Tips->Init(*canvas.Manager, board, gameManager.OnShowTipsStart, gameManager.OnShowTipsStop, levels);
class TutorialCanvasBuilder {
public:
    static TutorialCanvas Build(engine::Scene& scene, const Theme& theme);
};

}  // namespace game
