/*
 * Makes list rows by running a stored builder function. Create builds the first row and leaves the
 * builder on it as a component; Instantiate later calls that same builder for further rows.
 */
#include "engine/ui/ViewTemplate.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

GameObject* ViewTemplate::Create(Transform& parent, const std::string& name, Builder builder) {
    if (!builder) {
        Log::Error(fmt::format("View template '{}' has no builder.", name));
        return nullptr;
    }
    GameObject* row = builder(parent, name);
    if (!row) {
        Log::Error(fmt::format("View template builder made no object for '{}'.", name));
        return nullptr;
    }
    // The builder is moved only after the call above has used it.
    row->AddComponent<ViewTemplate>(std::move(builder));
    return row;
}

GameObject* ViewTemplate::Instantiate(Transform& parent, const std::string& name) const {
    GameObject* row = _builder ? _builder(parent, name) : nullptr;
    if (!row) {
        Log::Error(fmt::format("View template builder made no object for '{}'.", name));
        return nullptr;
    }
    // A builder may ignore the name it is given, but ViewList finds rows by name, so it is
    // enforced here.
    if (row->Name() != name) row->SetName(name);
    return row;
}

}  // namespace engine
