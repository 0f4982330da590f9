#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

// Rows of a list view kept as children named prefix + index, the row at
// index 0 being the template (a ViewTemplate) that builds the others. Rows are
// reused by name, so refreshing a list does not rebuild it.
class ViewList {
public:
    using Inject = std::function<void(GameObject&)>;

    // The direct child of `parent` with this name (inactive ones too), or null.
    static GameObject* FindChild(const Transform& parent, std::string_view name);
    // The row prefix+index; built from the template row prefix+"0" when absent
    // (then handed to `inject`). The row is activated. Null (logged) when the
    // template is missing or cannot build.
    static GameObject* GetOrCreateRow(Transform& parent, const std::string& prefix, int index, const Inject& inject);
    // From the last child down to index `keepCount`: hide the child at index
    // 0 or when `hideOnly`, destroy the others.
    static void CleanUnusedRows(Transform& parent, int keepCount, bool hideOnly);
};

}  // namespace engine
