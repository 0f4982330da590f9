/*
 * Passes a destruction request on to the scene that the object reports as its own.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// dynamic_cast of null gives null, so a null object ends up without a scene and the request does
// nothing.
Scene* SceneOf(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) return go->GetScene();
    if (auto* c = dynamic_cast<Component*>(object)) return c->GetScene();
    return nullptr;
}
}  // namespace

void Object::Destroy(Object* object) {
    if (Scene* scene = SceneOf(object)) scene->Destroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (Scene* scene = SceneOf(object)) scene->DestroyImmediate(object);
}

}  // namespace engine
