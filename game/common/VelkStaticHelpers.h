#pragma once
#include <functional>
#include <span>
#include <string>

#include "engine/core/Random.h"

namespace engine {
class Camera;
class Canvas;
class EventSystem;
class GameObject;
class Sequence;
class Transform;
}  // namespace engine

namespace game {

// Small helpers shared across the game.
class VelkStaticHelpers {
public:
    // Draws r in 0 .. sum - 1 (one draw per call) and returns the first index
    // whose running sum of weights exceeds r. Negative weights count as 0; all
    // weights 0, or no weights at all, give 0 (callers check for an empty list).
    static int GetRandomWeightedIndex(std::span<const int> weights, engine::Random& random);

    // True exactly when the topmost object under the pointer's last position is
    // `object` itself (a tap whose topmost object is a window is not the
    // window's background creature's). False without an event system or a hit.
    static bool IsCursorOverObjectOnly(const engine::GameObject& object);
    // The same against a given event system.
    static bool IsCursorOverObjectOnly(const engine::GameObject& object, const engine::EventSystem& events);

    // The row child prefix + index of a list whose row at index 0 is the
    // template; built from the template when absent (and handed to `inject`),
    // then made active. Index 0 is the template itself. Null (logged) when the
    // template is missing.
    static engine::GameObject* GetOrCreateViewForItemInListByIndex(
        engine::Transform& parent, const std::string& prefix, int index,
        const std::function<void(engine::GameObject&)>& inject = {});
    // From the last child down to index `keepCount`: hidden when it is the
    // template (index 0) or `dontDestroyOnlyHide` is set, destroyed otherwise.
    static void CleanUnusedChildsOfViewList(engine::Transform& parentTransform, int keepCount,
                                            bool dontDestroyOnlyHide);

    // Shrinks `element` to a tenth of its scale now and appends (or joins, to run
    // with the previous step) a back-overshoot grow to the scale it had, over
    // `animTime`. Scene objects and UI rectangles alike (a rect transform is a transform).
    static void AddPopInElementToSequence(float animTime, engine::Sequence& tweenSequence, engine::Transform& element);
    static void JoinPopInElementToSequence(float animTime, engine::Sequence& tweenSequence, engine::Transform& element);

    // The value under `key`, or the mapped type's default when there is none.
    template <class Map, class Key>
    static typename Map::mapped_type GetValueOrDefaultVelk(const Map& dictionary, const Key& key) {
        const auto it = dictionary.find(key);
        if (it == dictionary.end()) return typename Map::mapped_type{};
        return it->second;
    }

    // The camera that draws `canvas`: the scene's main camera for a camera or
    // world-space canvas, none for a screen overlay; none with the error
    // "Can't find parent canvas." when there is no canvas.
    static engine::Camera* GetCameraFromCanvas(const engine::Canvas* canvas);

    // "/" + the names from the root down to the object, joined by "/" ("/Canvas/Panel/Item").
    static std::string GetPath(const engine::Transform& transform);
};

}  // namespace game
