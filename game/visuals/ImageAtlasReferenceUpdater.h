#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace game {

class AtlasManager;

// Keeps a scene sprite (a sprite renderer's or a UI image's) pointing at the
// sprite of the same name in the newly loaded world's main atlas.
class ImageAtlasReferenceUpdater : public engine::Component {
public:
    // Null until the scene's wiring hands the registry in; the component waits for it.
    explicit ImageAtlasReferenceUpdater(AtlasManager* atlasManager = nullptr) : _atlasManager(atlasManager) {}
    void Construct(AtlasManager& atlasManager) { _atlasManager = &atlasManager; }
    const std::string& SpriteName() const { return _spriteName; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine WaitAndUpdate();
    void UpdateSprite();

    AtlasManager* _atlasManager;
    std::string _spriteName;
    engine::Subscription _atlasesUpdated;
};

}  // namespace game
