#pragma once
#include <memory>

namespace engine {

class Object;

// Shared by an object and every Ref to it. The object clears it when it dies,
// so a Ref can tell "destroyed" from "alive" without touching freed memory.
struct ObjectLife {
    Object* object = nullptr;
};

// Base of everything that lives in a scene (game objects and components).
class Object {
public:
    Object() : _life(std::make_shared<ObjectLife>(ObjectLife{this})) {}
    virtual ~Object() { _life->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

    // Removal at the end of the current frame (a GameObject with its whole subtree,
    // or a single component). Safe to call from any hook; null is ignored.
    static void Destroy(Object* object);
    // Removal now. Prefer Destroy from inside hooks of the object itself.
    static void DestroyImmediate(Object* object);

private:
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace engine
