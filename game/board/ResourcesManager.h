#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Random;
class Settings;
class SkeletonData;
class Sprite;
}  // namespace engine

namespace game {

class ConfigsManager;
class GameItem;
class GameItemFactory;
class IContentBundleProvider;

// Builds creatures and looks up their pictures. In the event world the looks
// are shifted by the event's offset (the creature's level, price and income
// stay its own): the event borrows a stretch of the other worlds' art.
// Missing art is logged and falls back to the next lower level; below level 1
// nothing is built.
class ResourcesManager {
public:
    static constexpr std::array<int, 4> totalOffsets = {15, 1, 30, 20};
    static constexpr std::string_view EventIndexKey = "EventIndex";

    // `settings` holds the event index; without it the index is 0.
    ResourcesManager(const ConfigsManager& configsManager, const IContentBundleProvider& assetBundlesManager,
                     engine::Settings* settings, engine::Random& random);

    // Set by the board's scene: creatures need the board's services.
    void SetGameItemFactory(GameItemFactory* factory) { _gameItemsFactory = factory; }

    GameItem* GenerateGameItemWithLevel(int level, bool randomAnimationStartTime);
    std::shared_ptr<engine::Sprite> GetSpriteForGameItem(std::string_view name) const;
    std::shared_ptr<engine::Sprite> GetSpriteForUi(std::string_view name) const;
    std::shared_ptr<engine::SkeletonData> GetSkeletonDataAssetByGameItemLevel(int level);
    std::shared_ptr<engine::SkeletonData> GetSkeletonWithOffsetById(int level);
    std::shared_ptr<engine::SkeletonData> GetSkeletonDataAsset(std::string_view name) const;
    // The configuration row whose looks level `level` shows.
    int Offset(int level);
    int GetLevelOffset();
    int LastLevelOffset() const { return lvlOffset; }
    // False while the event runs on the monsters' bundle (event index 1 or 3).
    bool IsDragons() const;
    // How many creature levels the world's configuration has.
    int GameItemLevelsCount() const;

private:
    // The level that can really be built from `level` down, with its skeleton; 0 when none.
    int BuildableLevel(int level, std::shared_ptr<engine::SkeletonData>& skeleton);
    std::shared_ptr<engine::Sprite> SpriteFromAtlas(std::string_view tag, std::string_view name) const;

    const ConfigsManager& _configsManager;
    const IContentBundleProvider& _assetBundlesManager;
    engine::Settings* _settings;
    engine::Random& _random;
    GameItemFactory* _gameItemsFactory = nullptr;
    int lvlOffset = 0;
};

}  // namespace game
