#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace game {

class AtlasManager;

// The particle-effect form of ImageAtlasReferenceUpdater: every sprite of the
// effect's sheet is re-linked by name, in order.
class ImageAtlasReferenceUpdaterForParticleEmitters : public engine::Component {
public:
    explicit ImageAtlasReferenceUpdaterForParticleEmitters(AtlasManager* atlasManager = nullptr)
        : _atlasManager(atlasManager) {}
    void Construct(AtlasManager& atlasManager) { _atlasManager = &atlasManager; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateSprites();

    AtlasManager* _atlasManager;
    std::vector<std::string> _spriteNames;
    engine::Subscription _atlasesUpdated;
};

}  // namespace game
