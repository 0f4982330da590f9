/*
 * Finds, builds and trims list rows among the children of one Transform. GetOrCreateRow looks a
 * row up by name and builds it through the template only when it is absent. CleanUnusedRows goes
 * by child position instead, so the two agree only while the rows are the parent's first children,
 * in index order.
 */
#include "engine/ui/ViewList.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ViewTemplate.h"

namespace engine {

GameObject* ViewList::FindChild(const Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        Transform* child = parent.GetChild(i);
        // A row waiting to be destroyed is passed over, so a list that shrinks and grows again
        // does not reuse one about to vanish.
        if (child && child->GetGameObject()->Name() == name && !child->GetGameObject()->IsDestroyPending()) {
            return child->GetGameObject();
        }
    }
    return nullptr;
}

GameObject* ViewList::GetOrCreateRow(Transform& parent, const std::string& prefix, int index, const Inject& inject) {
    const std::string name = prefix + std::to_string(index);
    GameObject* row = FindChild(parent, name);
    if (!row) {
        // For prefix "Row" and index 3, the row is "Row3" and its template "Row0".
        GameObject* source = FindChild(parent, prefix + "0");
        const ViewTemplate* rowTemplate = source ? source->GetComponent<ViewTemplate>() : nullptr;
        if (!rowTemplate) {
            Log::Error(fmt::format("No list template '{}0' under '{}'.", prefix, parent.GetGameObject()->Name()));
            return nullptr;
        }
        row = rowTemplate->Instantiate(parent, name);
        if (!row) return nullptr;
        if (inject) inject(*row);
    }
    row->SetActive(true);
    return row;
}

void ViewList::CleanUnusedRows(Transform& parent, int keepCount, bool hideOnly) {
    // Going backwards keeps the indexes still to visit valid if a child leaves the parent. With 5
    // children and keepCount 2, indexes 4, 3 and 2 are handled.
    for (int i = parent.ChildCount() - 1; i >= keepCount && i >= 0; --i) {
        GameObject* child = parent.GetChild(i)->GetGameObject();
        // Index 0 survives even when keepCount is 0, since GetOrCreateRow needs the template to
        // build later rows.
        if (i == 0 || hideOnly) {
            child->SetActive(false);
        } else {
            Object::Destroy(child);
        }
    }
}

}  // namespace engine
