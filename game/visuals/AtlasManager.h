#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "game/core/GameEnvironment.h"
#include "game/visuals/IContentBundleProvider.h"

namespace engine {
class Atlas;
class Sprite;
}  // namespace engine

namespace game {

// The registry of the loaded world's sprite atlases. The main atlas ("MainUiItems")
// holds every sprite that scene objects name; it is taken again after every bundle
// load (RefreshAtlases), and whoever shows atlas sprites re-links on AtlasesUpdated.
// Lookups never throw: a missing atlas is logged and gives none.
class AtlasManager {
public:
    static constexpr std::string_view MainAtlasTag = "MainUiItems";

    explicit AtlasManager(const IContentBundleProvider& assetBundlesManager);
    AtlasManager(const AtlasManager&) = delete;
    AtlasManager& operator=(const AtlasManager&) = delete;

    void Init();
    // After a bundle load: the new main atlas, then AtlasesUpdated.
    void RefreshAtlases();
    std::shared_ptr<engine::Sprite> GetSpriteByName(std::string_view name);
    std::shared_ptr<engine::Atlas> GetAtlasByTag(std::string_view tag) const;
    GameEnvironment GetCurrentGameEnvironment() const;
    bool IsInited() const { return _isInited; }

    engine::Event<> AtlasesUpdated;

private:
    const IContentBundleProvider& _assetBundlesManager;
    std::shared_ptr<engine::Atlas> _mainAtlas;
    bool _isInited = false;
    bool _initLogged = false;
};

}  // namespace game
