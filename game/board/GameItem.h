#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/board/ParkingPlatform.h"
#include "game/board/SplineWalker.h"
#include "game/core/BigInt.h"
#include "game/core/LootBoxTier.h"
#include "game/economy/IGameItemInfo.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

struct BoardServices;

// One creature on the board. It arrives closed in a loot box; once open it
// flies laps (its flier) while it stays on its cell. The player taps a box to
// open it and drags an open creature onto a free cell (move), a creature of
// its level (merge), another creature (swap), the fly-starter area or the
// trash can (sell).
//
// A creature taking part in a merge is locked: its colliders are off, and
// drag steps and drag ends of any pointer do nothing. A creature being
// dragged is no drop target, so two fingers can never pull it into a merge.
class GameItem : public engine::Component,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public IGameItemInfo {
public:
    using LootBoxTier = game::LootBoxTier;

    static constexpr float FlyAnimationDuration = 0.15f;
    static constexpr float FlyAnimationDistance = 1.0f;
    static constexpr float AutoOpenSeconds = 9.5f;
    // The dragged visual sits this far below the finger, so the finger does not hide it.
    static constexpr float DragOffsetY = 0.75f;

    // The parts of the creature template.
    struct Parts {
        engine::SkeletonAnimation* SkeletonAnimation = nullptr;
        engine::SpriteRenderer* LootBoxSprite = nullptr;
        engine::SpriteRenderer* LootBoxShadow = nullptr;
        engine::BoxCollider2D* CurrentCollder = nullptr;
        engine::Transform* MergeAnimationParent = nullptr;
        engine::SpriteRenderer* Sprite1 = nullptr;
        engine::SpriteRenderer* Sprite2 = nullptr;
    };

    GameItem(const BoardServices& services, Parts parts);

    // Level data, filled in by ResourcesManager.
    int Level = 1;
    std::string Name;
    float Speed = 0.0f;
    BigInt Earnings;
    int ExperienceForMerging = 0;
    std::string TopDownViewSpriteName;
    std::string LootBoxSpriteTier1 = "lootbox_tier1";
    std::string LootBoxSpriteTier2 = "lootbox_tier2";
    std::string LootBoxSpriteTier3 = "lootbox_tier3";

    int GetLevel() const override { return Level; }
    engine::SkeletonAnimation* SkeletonAnimation() const { return _parts.SkeletonAnimation; }
    engine::SpriteRenderer* LootBoxSprite() const { return _parts.LootBoxSprite; }
    engine::BoxCollider2D* CurrentCollder() const { return _parts.CurrentCollder; }
    ParkingPlatform* CurrentParkingPlatform() const { return _currentParkingPlatform.Get(); }
    void SetCurrentParkingPlatform(ParkingPlatform* platform) { _currentParkingPlatform = platform; }
    bool IsLootBoxOpened() const { return _isLootBoxOpened; }
    LootBoxTier CurrentLootBoxTier() const { return _lootBoxTier; }
    bool IsFlying() const { return _flyingItem.IsAlive(); }
    SplineWalker* FlyingItem() const { return _flyingItem.Get(); }
    bool IsDragInProgress() const { return _dragInProgress; }
    bool IsMerging() const { return _isMerging; }
    bool HasMergeRays() const;

    void SetLootBoxTier(LootBoxTier tier);
    void OpenLootBox(bool withAnimation, bool playSound, bool afterMerge);
    void StartFlying(bool randomStart);
    void StopFlying();
    // This creature is the target; `otherGameItem` was dropped on it.
    void MergeWith(GameItem& otherGameItem);
    void ResetLocalPosition(bool instant);
    std::array<engine::Vector2, 3> GetWorldspaceBounds() const;

    static void SwapGameItems(GameItem& item1, GameItem& item2);
    // Destroys the creature at once and frees its cell; returns that cell.
    static ParkingPlatform* DeleteGameItem(GameItem& gameItem);

    // What a drop of this creature at a raycast hit does; the drag end runs it.
    void DropOn(engine::GameObject* target);

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PlayBoxEntry();
    engine::Routine AutoOpen();
    void PlayMergeAnimation();
    void PunchVisual();
    void FinishMerge(GameItem& dropped);
    void SetVisualSortingOrder(int order);
    void DestroyMergeRays();

    const BoardServices& _services;
    Parts _parts;
    engine::Ref<ParkingPlatform> _currentParkingPlatform;
    engine::Ref<SplineWalker> _flyingItem;
    LootBoxTier _lootBoxTier = LootBoxTier::Tier1;
    bool _isLootBoxOpened = false;
    bool _dragInProgress = false;
    bool _isMerging = false;
    engine::Vector3 _animationPosition;
    engine::Vector3 _gameItemPosition;
    engine::Tween _animationTween;
    engine::Tween _positionTween;
    engine::Sequence _mergeSequence;
};

}  // namespace game
