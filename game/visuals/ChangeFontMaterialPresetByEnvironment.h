#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "game/visuals/MaterialForEnvironment.h"

namespace game {

class AtlasManager;

// Gives a text the look of the loaded world, again after every bundle load.
// The event world borrows the dragon world's look.
class ChangeFontMaterialPresetByEnvironment : public engine::Component {
public:
    explicit ChangeFontMaterialPresetByEnvironment(std::vector<MaterialForEnvironment> materials = {})
        : EnvironmentMaterials(std::move(materials)) {}
    void Construct(AtlasManager& atlasManager);
    void UpdateMaterial();

    std::vector<MaterialForEnvironment> EnvironmentMaterials;

protected:
    void Start() override { UpdateMaterial(); }
    void OnDestroy() override { _atlasesUpdated.Reset(); }

private:
    AtlasManager* _atlasManager = nullptr;
    engine::Subscription _atlasesUpdated;
};

}  // namespace game
