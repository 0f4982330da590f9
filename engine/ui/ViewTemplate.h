#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class Transform;

// Marks the first row of a list as its template and remembers how to build
// another row like it. Rows are built, not cloned: the builder creates a
// fresh subtree under the given parent with the given name.
class ViewTemplate : public Component {
public:
    using Builder = std::function<GameObject*(Transform& parent, const std::string& name)>;

    explicit ViewTemplate(Builder builder) : _builder(std::move(builder)) {}

    // Builds the template row under `parent` and marks it.
    static GameObject* Create(Transform& parent, const std::string& name, Builder builder);

    // A new row from the builder; null (logged) when the builder gives none.
    GameObject* Instantiate(Transform& parent, const std::string& name) const;

private:
    Builder _builder;
};

}  // namespace engine
