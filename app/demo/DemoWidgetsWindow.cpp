/*
 * Shows and hides the widget window by animating its scale and its CanvasGroup alpha. Open and
 * Close share one tween handle and end the running animation before starting their own, and the
 * window's active flag doubles as the open state.
 */
#include "app/demo/DemoWidgetsWindow.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace app {

using namespace engine;

bool DemoWidgetsWindow::IsOpen() const { return GetGameObject()->ActiveSelf(); }

void DemoWidgetsWindow::Open() {
    GameObject* window = GetGameObject();
    auto* group = window->GetComponent<CanvasGroup>();
    // This comes before SetActive(true) because a close still fading carries a callback that
    // deactivates the window.
    if (_tween.IsActive()) _tween.Kill(true);
    window->SetActive(true);
    Transform& t = window->GetTransform();
    t.SetLocalScale({0.1f, 0.1f, 1.0f});
    if (group) group->SetAlpha(0.0f);
    auto sequence = Tweens::NewSequence(*window);
    sequence.Append(Tweens::Scale(t, Vector3{1.0f, 1.0f, 1.0f}, 0.3f).SetEase(Ease::OutBack));
    if (group) {
        sequence.Join(Tweens::Fade(*window, [group] { return group->Alpha(); },
                                   [group](float a) { group->SetAlpha(a); }, 1.0f, 0.2f));
    }
    _tween = sequence;
}

void DemoWidgetsWindow::Close() {
    GameObject* window = GetGameObject();
    if (!IsOpen()) return;
    auto* group = window->GetComponent<CanvasGroup>();
    if (_tween.IsActive()) _tween.Kill(true);
    // With no group there is nothing to fade, so the window is hidden at once.
    if (!group) {
        window->SetActive(false);
        return;
    }
    // No taps land on a window that is fading away.
    group->SetBlocksRaycasts(false);
    _tween = Tweens::Fade(*window, [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f,
                          0.2f)
                 .OnComplete([window, group] {
                     // Raycasts come back here because Open does not restore them.
                     group->SetBlocksRaycasts(true);
                     window->SetActive(false);
                 });
}

}  // namespace app
