/*
 * Lays out the loading screen as a tree of objects under one canvas root and collects pointers to
 * the pieces that change later in a Parts struct. The background, title, progress group and error
 * panel are separate children of that root, and the error panel starts hidden. Parts goes to the
 * splash handler in the final step, and the handler then drives those pieces.
 */
#include "game/startup/LoadingScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/SceneBasics.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/core/GlobalConstants.h"
#include "game/startup/DontDeleteOnLoad.h"
#include "game/startup/LoadingScreenSplashHandler.h"

namespace game {

namespace {

constexpr engine::Vector2 Centre{0.5f, 0.5f};

}  // namespace

// The handler is returned before its Construct has run, so the single-instance check is left to
// the caller.
LoadingScreenSplashHandler* LoadingScreenBuilder::Build(engine::Scene& scene, const Theme& theme) {
    engine::GameObject* root =
        SceneBasics::AddScreenCanvas(scene, "LoadingScreen", GlobalConstants::RenderingLayers::LoadingScreenCanvas);
    LoadingScreenSplashHandler::Parts parts;
    parts.canvas = root->GetComponent<engine::Canvas>();
    parts.canvasGroup = root->AddComponent<engine::CanvasGroup>();
    // A world load changes scenes while this screen is showing, so the root must survive the
    // change.
    root->AddComponent<DontDeleteOnLoad>();

    // Until the first bundle is in, the sky colour stands for the world's picture.
    parts.background = UiLayout::Stretched(*root, "Background")->AddComponent<engine::Image>(nullptr, SceneBasics::Sky);

    engine::GameObject* title = UiLayout::Place(*root, "Title", Centre, Centre, {0, 430}, {1000, 220});
    UiLayout::Label(*title, "Text", theme, "Sky Merge", 150.0f, theme.Colors.Text, engine::Text::Anchor::MiddleCenter,
                    true)
        ->SetOutline(7.0f, theme.Colors.Outline);

    // The percentage and the bar share one parent, so they can be handled as one piece when the
    // error takes their place.
    parts.progressGroup = UiLayout::Place(*root, "Progress", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 300}, {760, 170});
    engine::GameObject* label = UiLayout::Place(*parts.progressGroup, "Percent", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0},
                                                {760, 90});
    parts.textProgress = UiLayout::Label(*label, "Text", theme, "0%", theme.Sizes.Heading, theme.Colors.Text,
                                         engine::Text::Anchor::MiddleCenter, true);
    engine::GameObject* bar =
        UiLayout::Place(*parts.progressGroup, "Bar", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 10}, {700, 56});
    // The bar is only for show and must not catch pointer input; the same goes for its fill.
    bar->AddComponent<engine::Image>(nullptr, theme.Colors.BarBack)->SetRaycastTarget(false);
    parts.progressFill = UiLayout::Stretched(*bar, "Fill")->AddComponent<engine::Image>(nullptr, theme.Colors.Money);
    // A filled image draws only a share of itself, given by an amount from 0 to 1: at 0.25 the 700
    // wide bar shows 175 units. It starts at 0 to agree with the "0%" label.
    parts.progressFill->SetType(engine::Image::Type::Filled);
    parts.progressFill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    parts.progressFill->SetFillAmount(0.0f);
    parts.progressFill->SetRaycastTarget(false);

    parts.errorPanel = UiLayout::Place(*root, "Error", Centre, Centre, {0, -140}, {theme.Space.WindowWidth, 600});
    parts.errorPanel->AddComponent<engine::Image>(nullptr, theme.Colors.WindowFace);
    // Taking the padding off twice leaves the same margin left and right: a window 900 wide with a
    // padding of 40 gives a text 820 wide.
    engine::GameObject* message = UiLayout::Box(*parts.errorPanel, "Message", theme.Space.Padding, theme.Space.Padding,
                                                theme.Space.WindowWidth - 2 * theme.Space.Padding, 330);
    parts.errorText = UiLayout::Label(*message, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDark);
    parts.backButton = UiLayout::MakeButton(*parts.errorPanel, "BackToDragons", theme, UiLayout::ButtonStyle::Green, "",
                                            {theme.Space.WideButtonWidth + 120, theme.Space.ButtonHeight});
    UiLayout::RectOf(*parts.backButton->GetGameObject()).SetAnchoredPosition({0, -170});
    UiLayout::Label(*parts.backButton->GetGameObject(), "Caption", theme, "Back to Dragons", theme.Sizes.Button,
                    theme.Colors.Text, engine::Text::Anchor::MiddleCenter, true);
    // Hidden until there is an error to show.
    parts.errorPanel->SetActive(false);

    // Added last because the constructor takes Parts by value: a pointer filled in after this
    // would not reach the handler.
    return root->AddComponent<LoadingScreenSplashHandler>(parts);
}

}  // namespace game
