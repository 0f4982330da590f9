#pragma once
#include "engine/core/Component.h"

namespace game {

class MainGameLoader;

// The first scene's only job: on its first frame, open the loading scene (once).
class InitSceneGameLoader : public engine::Component {
public:
    // The single-instance guard: false when another one exists, in which case
    // this one has destroyed itself (logged).
    bool Construct(MainGameLoader& mainGameLoader);

protected:
    void Update() override;

private:
    MainGameLoader* _mainGameLoader = nullptr;
    bool _done = false;
};

}  // namespace game
