#pragma once
#include "engine/core/Component.h"
#include "engine/render/RenderScope.h"

namespace engine {

// Fades a whole subtree and decides whether it takes input: with
// blocksRaycasts off its graphics are invisible to the pointer (taps reach
// what lies below), with interactable off its selectables stop reacting.
// Groups multiply down the tree unless one ignores its parents.
class CanvasGroup : public Component, public RenderScope {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // Whether the groups from `object` up allow raycasts / interaction.
    static bool AllowsRaycasts(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);

    void PushScope(RenderContext& context) override;
    void PopScope(RenderContext& context) override;

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
