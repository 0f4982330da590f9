#pragma once
#include "engine/core/Component.h"

namespace game {

class MainGameLoader;

// The loading scene, opened at launch and again by every world load: on its
// first frame it asks for the default world, which only the first time of
// the run starts a load.
class LoadingSceneGameLoader : public engine::Component {
public:
    void Construct(MainGameLoader& mainGameLoader) { _mainGameLoader = &mainGameLoader; }

protected:
    void Update() override;

private:
    MainGameLoader* _mainGameLoader = nullptr;
    bool _done = false;
};

}  // namespace game
