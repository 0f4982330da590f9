/*
 * Turns a creature level into a configured item, its skeleton or its sprites. Stats come from the
 * row of the level itself, while looks come from the row that Offset picks, which differs only
 * during the dragons event. BuildableLevel joins the two and steps down to a level that has both a
 * row and a skeleton; item creation and one of the skeleton look-ups go through it. Assets are
 * taken from whichever bundle is current at the call, and failed look-ups are logged and give
 * null.
 */
#include "game/board/ResourcesManager.h"

#include <fmt/format.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Atlas.h"
#include "game/board/GameItem.h"
#include "game/board/GameItemFactory.h"
#include "game/core/ConfigsManager.h"
#include "game/visuals/IContentBundleProvider.h"
#include "game/visuals/SkeletonAnimationsHelper.h"

namespace game {

ResourcesManager::ResourcesManager(const ConfigsManager& configsManager,
                                   const IContentBundleProvider& assetBundlesManager, engine::Settings* settings,
                                   engine::Random& random)
    : _configsManager(configsManager), _assetBundlesManager(assetBundlesManager), _settings(settings), _random(random) {}

// Without settings the index is 0. A bad stored index is also overwritten, so later reads of the
// setting see 0 as well.
int ResourcesManager::GetLevelOffset() {
    int index = _settings ? _settings->GetInt(EventIndexKey, 0) : 0;
    // An index past the table (or below it) would read outside it: the event starts over at 0.
    if (index < 0 || index >= static_cast<int>(totalOffsets.size())) {
        index = 0;
        if (_settings) _settings->SetInt(EventIndexKey, 0);
    }
    // Table entries count from 1: an entry of 1 means no shift, an entry of 6 a shift of 5.
    return totalOffsets[index] - 1;
}

int ResourcesManager::Offset(int level) {
    // Refreshed before the environment is tested, so lvlOffset is current, and a bad index
    // repaired, outside the event too.
    lvlOffset = GetLevelOffset();
    if (_assetBundlesManager.GetCurrentGameEnvironment() != GameEnvironment::DragonsEvent) return level;
    const int shifted = level + lvlOffset;
    const int count = static_cast<int>(_configsManager.GetGameItemsDto().GameItems.size());
    // Wraps past the last level: with 30 rows and a shift of 5, level 28 becomes 33 and then 3.
    // The count is subtracted once, so the shift must not exceed the number of rows.
    return shifted > count ? shifted - count : shifted;
}

// Indexes 1 and 3 are the exceptions; any other value, a negative one included, gives true. Unlike
// GetLevelOffset, this leaves a bad index as it is.
bool ResourcesManager::IsDragons() const {
    const int index = _settings ? _settings->GetInt(EventIndexKey, 0) : 0;
    return index != 1 && index != 3;
}

std::shared_ptr<engine::SkeletonData> ResourcesManager::GetSkeletonDataAsset(std::string_view name) const {
    engine::ContentBundle* bundle = _assetBundlesManager.GetCurrentBundle();
    if (bundle && bundle->Has(engine::ContentBundle::Kind::Skeleton, name)) {
        // A skeleton that is listed but comes back null falls through to the same error as a
        // missing one.
        if (auto data = bundle->GetSkeletonData(name)) return data;
    }
    engine::Log::Error("Can't find SkeletonDataAsset with name " + std::string(name) + ".");
    return nullptr;
}

// Returns the level found and fills `skeleton`, or returns 0 when nothing down to level 1 can be
// built. With 30 rows, a request for 40 starts at 30; if the skeletons for 30 and 29 are missing,
// the result is 28.
int ResourcesManager::BuildableLevel(int level, std::shared_ptr<engine::SkeletonData>& skeleton) {
    // Stepping down from a level far above the table would take one look-up
    // and two error lines per level (hours and gigabytes for 2147483647); the
    // table's own range bounds the walk.
    const int count = GameItemLevelsCount();
    if (level > count) {
        engine::Log::Error(fmt::format("Can't find GameItem with Level ({}) in config.", level));
        level = count;
    }
    for (int current = level;; --current) {
        const GameItemDto* row = _configsManager.GetGameItemConfigByLevel(current);
        if (!row) {
            engine::Log::Error(fmt::format("Can't find GameItem with Level ({}) in config.", current));
        } else {
            // The skeleton is looked up by the shifted level, but the level returned is the row's
            // own, so the event changes the looks and not the stats.
            const GameItemDto* looks = _configsManager.GetGameItemConfigByLevel(Offset(row->Level));
            skeleton = looks ? GetSkeletonDataAsset(looks->AnimationName) : nullptr;
            if (skeleton) return row->Level;
        }
        // Tested after the attempt, so level 1 is still tried; a level of 0 or less gets a single
        // look-up.
        if (current < 2) return 0;
    }
}

// The item may have a lower level than asked for, so callers should read Level from the result.
// Null means that no level could be built, or that the factory is unset or gave nothing.
GameItem* ResourcesManager::GenerateGameItemWithLevel(int level, bool randomAnimationStartTime) {
    std::shared_ptr<engine::SkeletonData> skeleton;
    const int built = BuildableLevel(level, skeleton);
    if (built == 0 || !_gameItemsFactory) return nullptr;
    // Dereferenced without a check because a non-zero result from BuildableLevel comes from a row
    // it has found.
    const GameItemDto& row = *_configsManager.GetGameItemConfigByLevel(built);
    GameItem* item = _gameItemsFactory->Create();
    if (!item) return nullptr;
    if (item->SkeletonAnimation())
        SkeletonAnimationsHelper::UpdateSkeletonAnimation(*item->SkeletonAnimation(), "idle", skeleton);
    item->Name = row.Name;
    item->Level = row.Level;
    item->Speed = row.Speed;
    item->Earnings = row.Earnings;
    item->ExperienceForMerging = row.ExperienceForMerging;
    const GameItemDto* looks = _configsManager.GetGameItemConfigByLevel(Offset(row.Level));
    item->TopDownViewSpriteName = looks ? looks->TopDownViewSpriteName : row.TopDownViewSpriteName;
    item->GetGameObject()->SetName("GameItem");
    if (randomAnimationStartTime) {
        engine::SkeletonAnimation* animation = item->SkeletonAnimation();
        // The duration belongs to the idle animation set above, so the skeleton has to be applied
        // first. A failure here is only logged, and the item is still returned.
        if (animation && animation->Player().Duration() > 0.0f) {
            animation->SetTrackTime(_random.Range(0.0f, animation->Player().Duration()));
        } else {
            engine::Log::Error("Failed to set animation current time on GameItem: " + item->Name);
        }
    }
    return item;
}

// Drops the level that was found, so the skeleton may belong to a lower level than the one asked
// for.
std::shared_ptr<engine::SkeletonData> ResourcesManager::GetSkeletonDataAssetByGameItemLevel(int level) {
    std::shared_ptr<engine::SkeletonData> skeleton;
    BuildableLevel(level, skeleton);
    return skeleton;
}

// Tries just the one shifted level: where the look-up above would step down, this returns null.
std::shared_ptr<engine::SkeletonData> ResourcesManager::GetSkeletonWithOffsetById(int level) {
    const GameItemDto* looks = _configsManager.GetGameItemConfigByLevel(Offset(level));
    return looks ? GetSkeletonDataAsset(looks->AnimationName) : nullptr;
}

// A missing bundle, atlas or sprite ends in the same error and a null result, so callers must
// check it.
std::shared_ptr<engine::Sprite> ResourcesManager::SpriteFromAtlas(std::string_view tag, std::string_view name) const {
    engine::ContentBundle* bundle = _assetBundlesManager.GetCurrentBundle();
    std::shared_ptr<engine::Atlas> atlas =
        bundle && bundle->Has(engine::ContentBundle::Kind::Atlas, tag) ? bundle->GetAtlas(tag) : nullptr;
    auto sprite = atlas ? atlas->TryGetSprite(name) : nullptr;
    if (!sprite) engine::Log::Error("Can't find sprite " + std::string(name) + ".");
    return sprite;
}

std::shared_ptr<engine::Sprite> ResourcesManager::GetSpriteForGameItem(std::string_view name) const {
    return SpriteFromAtlas("GameItems", name);
}

std::shared_ptr<engine::Sprite> ResourcesManager::GetSpriteForUi(std::string_view name) const {
    return SpriteFromAtlas("DynamicUi", name);
}

// The number of rows also serves as the highest level in BuildableLevel and Offset, which relies
// on levels running from 1 without gaps.
int ResourcesManager::GameItemLevelsCount() const {
    return static_cast<int>(_configsManager.GetGameItemsDto().GameItems.size());
}

}  // namespace game
