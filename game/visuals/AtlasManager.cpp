/*
 * Keeps a cached main atlas and answers sprite lookups from it by name. RefreshAtlases takes the
 * atlas from the provider's current bundle, raises AtlasesUpdated and then marks the registry as
 * inited. A sprite lookup made earlier fetches the atlas itself, without raising the event or
 * setting that mark.
 */
#include "game/visuals/AtlasManager.h"

#include "engine/content/ContentBundle.h"
#include "engine/core/Log.h"
#include "engine/render/Atlas.h"

namespace game {

AtlasManager::AtlasManager(const IContentBundleProvider& assetBundlesManager)
    : _assetBundlesManager(assetBundlesManager) {
    engine::Log::Info("Construct AtlasManager");
}

void AtlasManager::Init() {
    // The engine has no late atlas binding to listen to: every atlas comes from
    // the bundle on request, so Init only marks the start once.
    if (_initLogged) return;
    _initLogged = true;
    engine::Log::Info("Init AtlasManager");
}

void AtlasManager::RefreshAtlases() {
    Init();
    // Null when there is no bundle or it lacks the tag. The event is raised all the same, so
    // subscribers must cope with null sprites.
    _mainAtlas = GetAtlasByTag(MainAtlasTag);
    AtlasesUpdated.Raise();
    // Set after the event: a subscriber that asks IsInited during the first raise still gets
    // false.
    _isInited = true;
}

std::shared_ptr<engine::Sprite> AtlasManager::GetSpriteByName(std::string_view name) {
    // Only a null cache is filled here. An atlas already held stays in use until RefreshAtlases,
    // even if the provider has moved on to another bundle.
    if (!_mainAtlas) _mainAtlas = GetAtlasByTag(MainAtlasTag);
    if (!_mainAtlas) {
        engine::Log::Error("Trying to get a sprite(" + std::string(name) + ") from main atlas but there is no atlas.");
        return nullptr;
    }
    return _mainAtlas->TryGetSprite(name);
}

std::shared_ptr<engine::Atlas> AtlasManager::GetAtlasByTag(std::string_view tag) const {
    engine::ContentBundle* bundle = _assetBundlesManager.GetCurrentBundle();
    if (!bundle || !bundle->Has(engine::ContentBundle::Kind::Atlas, tag)) return nullptr;
    return bundle->GetAtlas(tag);
}

GameEnvironment AtlasManager::GetCurrentGameEnvironment() const {
    return _assetBundlesManager.GetCurrentGameEnvironment();
}

}  // namespace game
