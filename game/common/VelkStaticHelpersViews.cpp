// The view, animation and pointer helpers of VelkStaticHelpers (the engine's UI and input side).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ViewList.h"
#include "game/common/VelkStaticHelpers.h"

namespace game {

namespace {

// Reads the current scale before shrinking, because that scale is the tween's target: an element
// at 2 drops to 0.2 and grows back to 2. The shrink happens during this call, not when the
// sequence reaches the step, so the element is already small while earlier steps play. Call it
// with the element at its full scale; a second call during the growth would take the partly grown
// scale as the new target.
engine::Tween PopIn(float animTime, engine::Transform& element) {
    const engine::Vector3 scale = element.LocalScale();
    element.SetLocalScale(scale * 0.1f);
    return engine::Tweens::Scale(element, scale, animTime).SetEase(engine::Ease::OutBack);
}

}  // namespace

engine::GameObject* VelkStaticHelpers::GetOrCreateViewForItemInListByIndex(
    engine::Transform& parent, const std::string& prefix, int index,
    const std::function<void(engine::GameObject&)>& inject) {
    return engine::ViewList::GetOrCreateRow(parent, prefix, index, inject);
}

void VelkStaticHelpers::CleanUnusedChildsOfViewList(engine::Transform& parentTransform, int keepCount,
                                                    bool dontDestroyOnlyHide) {
    engine::ViewList::CleanUnusedRows(parentTransform, keepCount, dontDestroyOnlyHide);
}

void VelkStaticHelpers::AddPopInElementToSequence(float animTime, engine::Sequence& tweenSequence,
                                                  engine::Transform& element) {
    tweenSequence.Append(PopIn(animTime, element));
}

void VelkStaticHelpers::JoinPopInElementToSequence(float animTime, engine::Sequence& tweenSequence,
                                                   engine::Transform& element) {
    tweenSequence.Join(PopIn(animTime, element));
}

engine::Camera* VelkStaticHelpers::GetCameraFromCanvas(const engine::Canvas* canvas) {
    if (!canvas) {
        engine::Log::Error("Can't find parent canvas.");
        return nullptr;
    }
    // The render mode is read from the root canvas, so a nested canvas gets the answer of the one
    // it sits in.
    const engine::Canvas& root = canvas->RootCanvas();
    if (root.GetRenderMode() == engine::Canvas::RenderMode::ScreenSpaceOverlay) return nullptr;
    engine::Scene* scene = canvas->GetScene();
    // A canvas outside any scene gives null without the error above.
    return scene ? engine::Camera::FindMain(*scene) : nullptr;
}

std::string VelkStaticHelpers::GetPath(const engine::Transform& transform) {
    std::vector<const engine::Transform*> chain;
    // Collected from the object up to the root, then walked backwards below so that the root's
    // name comes first.
    for (const engine::Transform* t = &transform; t; t = t->Parent()) chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "/" + (*it)->Name();
    return path;
}

bool VelkStaticHelpers::IsCursorOverObjectOnly(const engine::GameObject& object) {
    engine::Scene* scene = object.GetScene();
    const engine::EventSystem* events = scene ? engine::EventSystem::FindIn(*scene) : nullptr;
    // The null test must come first, as the right-hand side dereferences the pointer.
    return events && IsCursorOverObjectOnly(object, *events);
}

bool VelkStaticHelpers::IsCursorOverObjectOnly(const engine::GameObject& object, const engine::EventSystem& events) {
    const auto hits = events.RaycastAll(events.CurrentPointerPosition());
    // Only the first hit counts, and it is compared by identity: a hit on a child of the object
    // gives false.
    return !hits.empty() && hits.front().Object() == &object;
}

}  // namespace game
