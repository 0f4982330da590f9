/*
 * Runs one creature on the board from closed loot box to merge or removal. Start drops the box in;
 * a tap, a timer or the tier None leads to OpenLootBox, which shows the creature and sends a flier
 * along the route to earn income. Dragging moves only the picture, and DropOn decides by what lies
 * under the finger whether the creature is parked, merged, swapped, sent flying or sold. A merge
 * runs through tweens from MergeWith to FinishMerge, which replaces both creatures with one of the
 * next level. _isMerging and _dragInProgress keep these actions from overlapping, and _flyingItem
 * ties the creature to its flier.
 */
#include "game/board/GameItem.h"

#include <fmt/format.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/board/BoardServices.h"
#include "game/board/FlyStarterPlatform.h"
#include "game/board/GridController.h"
#include "game/board/IBoardTutorial.h"
#include "game/board/ParkingPlatform.h"
#include "game/board/ResourcesManager.h"
#include "game/board/SplineWalker.h"
#include "game/board/SplineWalkerFactory.h"
#include "game/board/TrashCanHandler.h"
#include "game/common/VelkStaticHelpers.h"
#include "game/core/ConfigsManager.h"
#include "game/core/GlobalConstants.h"
#include "game/economy/PlayerInfoController.h"
#include "game/visuals/AtlasManager.h"

namespace game {

using engine::Ease;
using engine::Tweens;
using engine::Vector3;
using Layers = GlobalConstants::RenderingLayers;

GameItem::GameItem(const BoardServices& services, Parts parts) : _services(services), _parts(parts) {}

// Records the rest positions of the picture and of the creature itself. Drags, merges and
// ResetLocalPosition all return to these values, so they must be taken before anything is moved.
void GameItem::Awake() {
    if (_parts.SkeletonAnimation) _animationPosition = _parts.SkeletonAnimation->GetTransform()->LocalPosition();
    _gameItemPosition = GetTransform()->LocalPosition();
    if (_parts.CurrentCollder) {
        // The hit area follows the visual's draw order, so a dragged creature is hit above the others.
        _parts.CurrentCollder->SetSortingOrderSource([this] {
            return _parts.SkeletonAnimation ? _parts.SkeletonAnimation->SortingOrder() : Layers::GameItems;
        });
    }
}

void GameItem::Start() {
    // A creature opened before its first frame, such as one with tier None, must not play the
    // entry, which would hide it behind a box again.
    if (_isLootBoxOpened) return;
    PlayBoxEntry();
}

// The merge sequence ends in a callback that uses this object, so it must not outlive it.
void GameItem::OnDestroy() {
    _animationTween.Kill();
    _positionTween.Kill();
    _mergeSequence.Kill();
}

bool GameItem::HasMergeRays() const { return _parts.MergeAnimationParent != nullptr; }

// Hides the creature and lets the box fall from 3.5 units above its place, then squashes it twice.
// The steps add up to 0.5 + 0.09 + 0.08 + 0.05 + 0.03 = 0.75 seconds.
void GameItem::PlayBoxEntry() {
    if (_parts.SkeletonAnimation) _parts.SkeletonAnimation->GetGameObject()->SetActive(false);
    if (_parts.LootBoxSprite) {
        engine::Transform& box = *_parts.LootBoxSprite->GetTransform();
        box.GetGameObject()->SetActive(true);
        // Position and scale are read before the box is moved, so the sequence ends exactly where
        // the box was set up.
        const Vector3 rest = box.LocalPosition();
        const Vector3 scale = box.LocalScale();
        // Wider and flatter: a box of scale 1 by 1 becomes 1.16 by 0.85.
        const Vector3 squashed{scale.x * 1.16f, scale.y * 0.85f, scale.z};
        box.SetLocalPosition(rest + Vector3{0.0f, 3.5f, 0.0f});
        Tweens::NewSequence(*box.GetGameObject())
            .Append(Tweens::LocalMove(box, rest, 0.5f).SetEase(Ease::InCirc))
            .Append(Tweens::Scale(box, squashed, 0.09f).SetEase(Ease::OutQuad))
            .Append(Tweens::Scale(box, scale, 0.08f).SetEase(Ease::OutQuad))
            .Append(Tweens::Scale(box, squashed, 0.05f).SetEase(Ease::OutQuad))
            .Append(Tweens::Scale(box, scale, 0.03f).SetEase(Ease::OutQuad));
    }
    if (_parts.LootBoxShadow) _parts.LootBoxShadow->GetGameObject()->SetActive(true);
    StartRoutine(AutoOpen());
}

engine::Routine GameItem::AutoOpen() {
    co_await engine::WaitForSeconds(AutoOpenSeconds);
    // Both conditions are checked once, when the wait is over. If the tutorial step is not
    // finished by then, the box stays closed and this routine does not try again.
    if (!_isLootBoxOpened && _services.Tutorial->IsStepFinished(TutorialSteps::GameItemStartFly2))
        OpenLootBox(true, true, false);
}

void GameItem::SetLootBoxTier(LootBoxTier tier) {
    _lootBoxTier = tier;
    // No box at all: the creature is opened at once, with its punch but without the sound.
    if (tier == LootBoxTier::None) {
        OpenLootBox(true, false, false);
        return;
    }
    // Any tier other than 2 or 3 gets the picture of tier 1.
    const std::string& name = tier == LootBoxTier::Tier2   ? LootBoxSpriteTier2
                              : tier == LootBoxTier::Tier3 ? LootBoxSpriteTier3
                                                           : LootBoxSpriteTier1;
    if (_parts.LootBoxSprite && _services.Atlas) _parts.LootBoxSprite->SetSprite(_services.Atlas->GetSpriteByName(name));
}

// The strength comes from the box's scale, not the creature's own: 30 percent of it, so 0.3 for a
// box of scale 1. Without a box sprite a scale of 1 is assumed.
void GameItem::PunchVisual() {
    if (!_parts.SkeletonAnimation) return;
    const Vector3 boxScale = _parts.LootBoxSprite ? _parts.LootBoxSprite->GetTransform()->LocalScale() : Vector3::One();
    Tweens::PunchScale(*_parts.SkeletonAnimation->GetTransform(), boxScale * 0.3f, 0.5f, 10, 1.0f);
}

// Clears the pointers together with the object, so a second call does nothing and HasMergeRays
// turns false at once.
void GameItem::DestroyMergeRays() {
    if (!_parts.MergeAnimationParent) return;
    GetScene()->Destroy(_parts.MergeAnimationParent->GetGameObject());
    _parts.MergeAnimationParent = nullptr;
    _parts.Sprite1 = _parts.Sprite2 = nullptr;
}

// Turns the box into a visible, flying creature. The rays are kept only after a merge, where
// PlayMergeAnimation shows them and removes them at its end; in the other cases they are destroyed
// here.
void GameItem::OpenLootBox(bool withAnimation, bool playSound, bool afterMerge) {
    if (_parts.SkeletonAnimation) _parts.SkeletonAnimation->GetGameObject()->SetActive(true);
    if (!withAnimation) {
        DestroyMergeRays();
    } else if (afterMerge) {
        PlayMergeAnimation();
    } else {
        PunchVisual();
        DestroyMergeRays();
    }
    if (playSound) _services.PlaySound(SoundId::LootBoxOpen);
    if (_parts.LootBoxSprite) _parts.LootBoxSprite->GetGameObject()->SetActive(false);
    if (_parts.LootBoxShadow) _parts.LootBoxShadow->GetGameObject()->SetActive(false);
    // Set before the flight starts and the tutorial is told, so code reached from those calls
    // already sees an open creature.
    _isLootBoxOpened = true;
    StartFlying(true);
    _services.Tutorial->LootBoxOpened(*this);
}

void GameItem::PlayMergeAnimation() {
    // A repeated call is logged. It starts the animation over if the rays still exist and gives up
    // if they have been destroyed.
    if (_mergeSequence.Valid()) {
        engine::Log::Error("Doing a merge animation on GameItem that has already used animation");
        if (!_parts.MergeAnimationParent) {
            engine::Log::Error("Doing a merge animation on GameItem with MergeAnimationParent == null");
            return;
        }
        _mergeSequence.Kill();
    }
    // Without rays nothing plays, not even the punch of the creature.
    if (!_parts.MergeAnimationParent) return;
    _mergeSequence = Tweens::NewSequence(*GetGameObject());
    _parts.MergeAnimationParent->GetGameObject()->SetActive(true);

    struct Ray {
        engine::SpriteRenderer* sprite;
        float degreesPerSecond;
        float pulse;
        float pulseSeconds;
        Ease pulseEase;
    };
    // The two rays turn against each other, the first by 30 degrees a second and the second by 15
    // the other way. One swells to 1.15 of its size while the other shrinks to 0.85, at different
    // speeds.
    const Ray rays[] = {{_parts.Sprite1, 30.0f, 1.15f, 1.5f, Ease::InOutQuad},
                        {_parts.Sprite2, -15.0f, 0.85f, 2.0f, Ease::Linear}};
    for (const Ray& ray : rays) {
        if (!ray.sprite) continue;
        engine::Transform& t = *ray.sprite->GetTransform();
        // Relative and incremental: each one-second loop goes on from where the last one ended, so
        // the ray keeps turning and does not jump back.
        Tweens::LocalRotate(t, ray.degreesPerSecond, 1.0f)
            .SetRelative()
            .SetEase(Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
        // Only the x scale is read and used as a single factor, which expects evenly scaled rays.
        Tweens::Scale(t, t.LocalScale().x * ray.pulse, ray.pulseSeconds)
            .SetEase(ray.pulseEase)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (_parts.SkeletonAnimation) {
        const Vector3 boxScale =
            _parts.LootBoxSprite ? _parts.LootBoxSprite->GetTransform()->LocalScale() : Vector3::One();
        _mergeSequence.Append(
            Tweens::PunchScale(*_parts.SkeletonAnimation->GetTransform(), boxScale * 0.3f, 0.5f, 10, 1.0f));
    }
    // Both fades begin at 0.7 seconds and last 0.7, so the rays are fully transparent at 1.4, when
    // the callback below destroys them.
    for (engine::SpriteRenderer* sprite : {_parts.Sprite1, _parts.Sprite2}) {
        if (!sprite) continue;
        _mergeSequence.Insert(0.7f, Tweens::FadeColor(
                                        *sprite->GetGameObject(), [sprite] { return sprite->GetColor(); },
                                        [sprite](engine::Color c) { sprite->SetColor(c); }, 0.0f, 0.7f));
    }
    _mergeSequence.InsertCallback(1.4f, [this] { DestroyMergeRays(); });
}

// Gives the creature its one flier. Without a factory, or when the factory returns none, the
// creature simply stays on the ground and neither the grid nor the tutorial hears of a flight.
void GameItem::StartFlying(bool randomStart) {
    if (IsFlying()) {
        engine::Log::Warning("Item is already flying when StartFlying() is called. " + Name);
        return;
    }
    if (!_services.Fliers) return;
    SplineWalker* walker = _services.Fliers->Create(Earnings, Speed);
    if (!walker) return;
    _flyingItem = walker;
    // Starts anywhere on the route from 0 to 1, which spreads out fliers that are launched
    // together.
    if (randomStart && _services.Random) walker->ForceSetProgress(_services.Random->Range(0.0f, 1.0f));
    if (_services.Resources) walker->SetFlierSprite(_services.Resources->GetSpriteForGameItem(TopDownViewSpriteName));
    if (_services.Grid) _services.Grid->StartGeneratingIncome(*walker);
    _services.Tutorial->GameItemStartFly(*this);
}

// Does nothing when there is no flier, so callers need not check first.
void GameItem::StopFlying() {
    SplineWalker* walker = _flyingItem.Get();
    if (!walker) return;
    // The grid is told while the flier still exists; the reference is dropped next, so the
    // creature no longer counts it when the tutorial is called.
    if (_services.Grid) _services.Grid->StopGeneratingIncome(*walker);
    _flyingItem.Reset();
    // Off at once: a flier that is merely marked for destruction would still pay this frame.
    walker->GetGameObject()->SetActive(false);
    walker->GetScene()->Destroy(walker->GetGameObject());
    _services.Tutorial->GameItemStopFly(*this);
}

// The stored position is local, so it is taken relative to the current parent: set the parent
// first, then call this. A running move is stopped so the two do not pull against each other.
void GameItem::ResetLocalPosition(bool instant) {
    _positionTween.Kill();
    if (instant) {
        GetTransform()->SetLocalPosition(_gameItemPosition);
    } else {
        _positionTween = Tweens::LocalMove(*GetTransform(), _gameItemPosition, 0.15f);
    }
}

// Returns centre, minimum and maximum, in that order. Without a collider all three are the
// creature's position, a box of size zero.
std::array<engine::Vector2, 3> GameItem::GetWorldspaceBounds() const {
    if (!_parts.CurrentCollder) {
        const Vector3 p = GetTransform()->Position();
        return {engine::Vector2{p.x, p.y}, engine::Vector2{p.x, p.y}, engine::Vector2{p.x, p.y}};
    }
    return {_parts.CurrentCollder->WorldCenter(), _parts.CurrentCollder->WorldMin(),
            _parts.CurrentCollder->WorldMax()};
}

// Both creatures need a cell, otherwise nothing happens. Both cells are emptied before either is
// filled, so neither has to hold two creatures on the way.
void GameItem::SwapGameItems(GameItem& item1, GameItem& item2) {
    ParkingPlatform* platform1 = item1.CurrentParkingPlatform();
    ParkingPlatform* platform2 = item2.CurrentParkingPlatform();
    if (!platform1 || !platform2) return;
    item1.SetCurrentParkingPlatform(nullptr);
    item2.SetCurrentParkingPlatform(nullptr);
    item1.GetTransform()->SetParent(nullptr, true);
    item2.GetTransform()->SetParent(nullptr, true);
    platform1->ClearPlatform();
    platform2->ClearPlatform();
    platform1->PlaceItem(item2);
    platform2->PlaceItem(item1);
}

// Returns the cell that became free, or null if there was none; FinishMerge puts the new creature
// there. The flier is not touched, which is why StopFlying comes first in DropOn and FinishMerge.
ParkingPlatform* GameItem::DeleteGameItem(GameItem& gameItem) {
    ParkingPlatform* platform = gameItem.CurrentParkingPlatform();
    gameItem.SetCurrentParkingPlatform(nullptr);
    // Gone from the board at once; the memory goes at the end of the frame, so a
    // caller inside this creature's own callbacks is still safe.
    gameItem.GetTransform()->SetParent(nullptr, true);
    // The cell is cleared only if it still holds this creature; it may have been given to another.
    if (platform && platform->ParkedItem() == &gameItem) platform->ClearPlatform();
    gameItem.GetGameObject()->SetActive(false);
    gameItem.GetScene()->Destroy(gameItem.GetGameObject());
    return platform;
}

// The hit area moves along with the picture, through the source set in Awake.
void GameItem::SetVisualSortingOrder(int order) {
    if (_parts.SkeletonAnimation) _parts.SkeletonAnimation->SetSortingOrder(order);
}

// A tap matters only while the box is closed, and only if nothing else lies under the finger.
void GameItem::OnPointerClick(engine::PointerEventData& eventData) {
    if (_isLootBoxOpened) return;
    const bool topmost = eventData.eventSystem
                             ? VelkStaticHelpers::IsCursorOverObjectOnly(*GetGameObject(), *eventData.eventSystem)
                             : VelkStaticHelpers::IsCursorOverObjectOnly(*GetGameObject());
    if (topmost) OpenLootBox(true, true, false);
}

// Nothing is marked yet: OnDrag sets the flag itself once its checks pass, so a closed box or a
// merging creature is not left in a dragged state.
void GameItem::OnBeginDrag(engine::PointerEventData&) {}

void GameItem::OnDrag(engine::PointerEventData& eventData) {
    if (_isMerging || !_isLootBoxOpened || !_parts.SkeletonAnimation) return;
    _dragInProgress = true;
    const engine::Camera* camera = eventData.worldCamera;
    // Events without a camera fall back to the scene's main one; with neither, the picture stays
    // where it is.
    if (!camera && GetScene()) camera = engine::Camera::FindMain(*GetScene());
    if (camera) {
        const Vector3 world = camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0.0f});
        engine::Transform& visual = *_parts.SkeletonAnimation->GetTransform();
        // Each event replaces the previous move with a new one of 0.016 seconds, about a frame at
        // 60 frames per second. Only the picture follows the finger; the creature itself stays in
        // its cell.
        _animationTween.Kill();
        _animationTween = Tweens::Move(visual, {world.x, world.y - DragOffsetY, visual.Position().z}, 0.016f);
    }
    SetVisualSortingOrder(Layers::DraggedGameItem);
}

void GameItem::OnEndDrag(engine::PointerEventData& eventData) {
    if (_isMerging || !_dragInProgress) return;
    SetVisualSortingOrder(Layers::GameItems);
    // The drop can delete this creature or start a merge, so its own state is checked again
    // afterwards.
    engine::Ref<GameItem> self(this);
    DropOn(eventData.pointerCurrentRaycast.Object());
    // Once a merge has begun, MergeWith has already put the picture back and cleared the flag, and
    // its tweens must not be disturbed.
    if (!self || _isMerging) return;
    _dragInProgress = false;
    // A creature that was just sold is already inactive and needs no way back. The others slide
    // their picture home, including after a drop on nothing.
    if (_parts.SkeletonAnimation && GetGameObject()->ActiveInHierarchy()) {
        _animationTween.Kill();
        _animationTween = Tweens::LocalMove(*_parts.SkeletonAnimation->GetTransform(), _animationPosition, 0.15f);
    }
}

// The cases are tried in order and the first match ends the drop. With no target, or one that
// matches nothing, nothing changes and OnEndDrag brings the picture back.
void GameItem::DropOn(engine::GameObject* target) {
    if (!target) return;
    // A cell that is taken is no match here and falls through to the checks below.
    if (auto* platform = target->GetComponent<ParkingPlatform>(); platform && platform->IsFree()) {
        platform->PlaceItem(*this);
        return;
    }
    if (auto* other = target->GetComponent<GameItem>(); other && other != this && other->IsLootBoxOpened()) {
        // A creature another finger is dragging, or one already merging, is no target.
        if (other->IsDragInProgress() || other->IsMerging()) return;
        // The number of configured creatures is the highest level. With 30 of them, two of level
        // 29 merge, but two of level 30 swap places. Without configs the count is 0 and equal
        // creatures swap as well.
        const int levels = _services.Configs ? static_cast<int>(_services.Configs->GetGameItemsDto().GameItems.size()) : 0;
        if (other->Level == Level && Level < levels) {
            _dragInProgress = false;
            // Called on the creature that was hit, so the result appears in its cell and the
            // dragged creature's cell becomes free.
            other->MergeWith(*this);
            return;
        }
        SwapGameItems(*this, *other);
        return;
    }
    if (engine::EventSystem::FindHandler<FlyStarterPlatform>(target)) {
        if (!IsFlying()) StartFlying(true);
        return;
    }
    if (engine::EventSystem::FindHandler<TrashCanHandler>(target)) {
        _services.PlaySound(SoundId::ClickBasic);
        if (_services.Player) {
            // Selling pays one percent of the current price for this level, so a price of 1000
            // gives about 10.
            const BigInt price = _services.Player->GetCurrentGameItemPriceForLevel(Level);
            _services.Player->AddMoney(BigInt::MultiplyBigInt(price, 0.01f));
        }
        StopFlying();
        DeleteGameItem(*this);
    }
}

// Starts the merge on the cell of this creature; the other one is the creature that was dropped.
// The fliers of both stay in the air until FinishMerge.
void GameItem::MergeWith(GameItem& otherGameItem) {
    if (otherGameItem.Level != Level) {
        engine::Log::Error("Trying to merge 2 GameItems with different levels: " + otherGameItem.Name + " with " + Name);
        return;
    }
    _isMerging = true;
    otherGameItem._isMerging = true;
    _dragInProgress = false;
    otherGameItem._dragInProgress = false;

    engine::Transform& mine = *GetTransform();
    engine::Transform& theirs = *otherGameItem.GetTransform();
    // Under the same parent both local x values mean the same thing, which the moves below depend
    // on.
    theirs.SetParent(mine.Parent(), true);
    theirs.SetPosition(mine.Position());
    // Ends whatever drag or slide was running, puts the pictures back at rest, and switches the
    // hit areas off so that neither creature can be touched during the animation.
    for (GameItem* item : {this, &otherGameItem}) {
        item->_positionTween.Kill();
        item->_animationTween.Kill();
        if (item->_parts.SkeletonAnimation) {
            item->_parts.SkeletonAnimation->GetTransform()->SetLocalPosition(item->_animationPosition);
            item->SetVisualSortingOrder(Layers::GameItems);
        }
        if (item->_parts.CurrentCollder) item->_parts.CurrentCollder->SetEnabled(false);
    }
    // The meeting point. With x at 0 and a distance d, the pair moves apart to d and -d and then
    // comes back to 0, each way taking FlyAnimationDuration.
    const float x = mine.LocalPosition().x;
    // The dropped creature may be destroyed while the tweens run, so the callbacks check this
    // reference before each use.
    engine::Ref<GameItem> other(&otherGameItem);
    Tweens::LocalMoveX(theirs, x + FlyAnimationDistance, FlyAnimationDuration).SetEase(Ease::OutCirc);
    Tweens::LocalMoveX(mine, x - FlyAnimationDistance, FlyAnimationDuration)
        .SetEase(Ease::OutCirc)
        .OnComplete([this, other, x] {
            if (other) Tweens::LocalMoveX(*other->GetTransform(), x, FlyAnimationDuration).SetEase(Ease::InCirc);
            Tweens::LocalMoveX(*GetTransform(), x, FlyAnimationDuration)
                .SetEase(Ease::InCirc)
                .OnComplete([this, other] {
                    if (other) FinishMerge(*other);
                });
        });
}

// The new creature is made before the old ones are removed, so a failure can still be undone. Two
// creatures of level 4 ask for one of level 5.
void GameItem::FinishMerge(GameItem& dropped) {
    StopFlying();
    dropped.StopFlying();
    GameItem* created = _services.Resources ? _services.Resources->GenerateGameItemWithLevel(Level + 1, true) : nullptr;
    if (created && created->Level != Level + 1) {
        // The factory falls back to a lower level it can build; two creatures
        // must not become one of the level they already had.
        engine::Log::Error(fmt::format("GameItem of level ({}) can not be built; the merge is undone.", Level + 1));
        // Switched off first because Destroy takes effect later, and the rejected creature must
        // not be seen until then.
        created->GetGameObject()->SetActive(false);
        GetScene()->Destroy(created->GetGameObject());
        created = nullptr;
    } else if (!created) {
        engine::Log::Error("gameItem == null");
    }
    if (!created) {
        // Nothing to become: both go back to their cells and fly again.
        for (GameItem* item : {this, &dropped}) {
            item->_isMerging = false;
            if (item->_parts.CurrentCollder) item->_parts.CurrentCollder->SetEnabled(true);
            // MergeWith moved the dropped creature under the other's parent but left its record of
            // its own cell alone, so that record leads it back.
            if (ParkingPlatform* cell = item->CurrentParkingPlatform()) item->GetTransform()->SetParent(cell->GetTransform(), true);
            item->ResetLocalPosition(false);
            item->StartFlying(true);
        }
        return;
    }
    Tweens::PunchScale(*created->GetTransform(), {0.7f, 0.7f, 0.7f}, 0.18f, 0, 0.1f).SetEase(Ease::InCirc);
    // This frees the dropped creature's cell; the cell of this creature is emptied below and used
    // again for the new one.
    DeleteGameItem(dropped);
    if (_services.Player) _services.Player->AddExperience(created->ExperienceForMerging);
    ParkingPlatform* cell = DeleteGameItem(*this);
    if (cell) {
        cell->PlaceItem(*created);
        // Placed at once, without sliding, because the new creature should appear where the two
        // met.
        created->ResetLocalPosition(true);
    }
    // Opened without the box sound, since the merge has its own. This creature is already marked
    // for destruction here, but its members stay readable until the end of the frame.
    created->OpenLootBox(true, false, true);
    _services.PlaySound(SoundId::Merge);
    if (_services.Player) _services.Player->GameItemMerged(*created, created->Level);
}

}  // namespace game
