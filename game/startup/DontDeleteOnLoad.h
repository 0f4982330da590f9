#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks a root object that lives for the whole run: once it starts, later
// scene changes keep it (the loader, the loading screen).
class DontDeleteOnLoad : public engine::Component {
protected:
    void Start() override;
};

}  // namespace game
