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
#include "game/core/GlobalConstants.h"
#include "game/startup/DontDeleteOnLoad.h"
#include "game/startup/LoadingScreenSplashHandler.h"
#include "game/startup/StartupUi.h"

namespace game {

LoadingScreenSplashHandler* LoadingScreenBuilder::Build(engine::Scene& scene, std::shared_ptr<engine::Font> font) {
    using engine::Vector2;
    engine::GameObject* root = scene.CreateGameObject<engine::RectTransform>("LoadingScreen");
    root->AddComponent<engine::CanvasScaler>();
    LoadingScreenSplashHandler::Parts parts;
    parts.canvas = root->AddComponent<engine::Canvas>(engine::Canvas::RenderMode::ScreenSpaceOverlay,
                                                      GlobalConstants::RenderingLayers::LoadingScreenCanvas);
    parts.canvasGroup = root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<DontDeleteOnLoad>();

    // Until the first bundle is in, the sky colour stands for the world's picture.
    parts.background = StartupUi::AddImage(*StartupUi::Stretch(*root, "Background"), nullptr, StartupUi::kSkyTop);

    auto* title = StartupUi::AddText(*StartupUi::Rect(*root, "Title", {0.5f, 0.5f}, {0, 430}, {1000, 220}), font,
                                     "Sky Merge", 150.0f, StartupUi::kTextLight, 7.0f);
    title->SetAlignment(engine::Text::Anchor::MiddleCenter);

    parts.progressGroup = StartupUi::Rect(*root, "Progress", {0.5f, 0.0f}, {0, 380}, {760, 170});
    parts.textProgress = StartupUi::AddText(
        *StartupUi::Rect(*parts.progressGroup, "Label", {0.5f, 1.0f}, {0, -40}, {760, 80}), font, "0%", 58.0f,
        StartupUi::kTextLight, 4.0f);
    engine::GameObject* bar = StartupUi::Rect(*parts.progressGroup, "Bar", {0.5f, 0.0f}, {0, 45}, {700, 56});
    StartupUi::AddImage(*bar, nullptr, StartupUi::kOutline);
    engine::GameObject* fill = StartupUi::Stretch(*bar, "Fill");
    parts.progressFill = StartupUi::AddImage(*fill, nullptr, {1.0f, 0.78f, 0.25f, 1.0f});
    parts.progressFill->SetType(engine::Image::Type::Filled);
    parts.progressFill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    parts.progressFill->SetFillAmount(0.0f);

    parts.errorPanel = StartupUi::Rect(*root, "Error", {0.5f, 0.5f}, {0, -120}, {920, 560});
    StartupUi::AddImage(*parts.errorPanel, nullptr, StartupUi::kErrorPanel);
    parts.errorText = StartupUi::AddText(
        *StartupUi::Rect(*parts.errorPanel, "Message", {0.5f, 1.0f}, {0, -190}, {820, 320}), font, "", 44.0f,
        StartupUi::kTextDark);
    engine::GameObject* back = StartupUi::Rect(*parts.errorPanel, "BackToDragons", {0.5f, 0.0f}, {0, 100}, {560, 130});
    StartupUi::AddImage(*back, nullptr, {0.30f, 0.72f, 0.35f, 1.0f});
    parts.backButton = back->AddComponent<engine::Button>();
    StartupUi::AddText(*StartupUi::Stretch(*back, "Label"), font, "Back to Dragons", 50.0f, StartupUi::kTextLight,
                       3.0f);
    parts.errorPanel->SetActive(false);

    return root->AddComponent<LoadingScreenSplashHandler>(parts);
}

}  // namespace game
