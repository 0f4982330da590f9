/*
 * Answers whether the groups above an object let it take raycasts or interaction, and applies a
 * group's alpha to what is drawn between PushScope and PopScope.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

namespace {
// Walks upwards and stops at the first refusal. A group's own setting is asked before its
// IgnoreParentGroups, so ignoring parents can't lift its own refusal. Without an enabled group,
// the answer is true.
template <class Pred>
bool AllGroups(const GameObject* object, Pred allows) {
    for (const GameObject* o = object; o; o = o->Parent()) {
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!allows(*group)) return false;
            if (group->IgnoreParentGroups()) return true;
        }
    }
    return true;
}
}  // namespace

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.BlocksRaycasts(); });
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.Interactable(); });
}

void CanvasGroup::PushScope(RenderContext& context) {
    context.PushState();
    context.MultiplyAlpha(_alpha);
}

void CanvasGroup::PopScope(RenderContext& context) { context.PopState(); }

}  // namespace engine
