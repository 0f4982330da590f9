#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak handle to a scene object: reads empty once the object is destroyed, so
// game code can ask "does it still exist" the way it would with a null check.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _life(object ? object->Life() : nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _life(other.LifeToken()) {}

    T* Get() const {
        if (!_life || !_life->object) return nullptr;
        return static_cast<T*>(_life->object);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { _life.reset(); }

    const std::shared_ptr<ObjectLife>& LifeToken() const { return _life; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace engine
