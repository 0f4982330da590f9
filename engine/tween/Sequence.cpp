/*
 * Forwards each building call to the SequenceCore behind the handle, then takes an added tween
 * away from its manager. On an empty or killed sequence the calls do nothing and still return the
 * handle, so chains keep working.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace engine {

// The downcast holds because the constructor accepts only a SequenceCore.
SequenceCore* Sequence::Seq() const {
    return _core && !_core->killed ? static_cast<SequenceCore*>(_core.get()) : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = Seq(); s && tween.Core()) {
        s->Append(tween.Core());
        Adopt(tween);
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = Seq(); s && tween.Core()) {
        s->Join(tween.Core());
        Adopt(tween);
    }
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (auto* s = Seq(); s && tween.Core()) {
        s->Insert(seconds, tween.Core());
        Adopt(tween);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = Seq()) s->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (auto* s = Seq()) s->InsertCallback(seconds, std::move(callback));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Seq()) s->AppendInterval(seconds);
    return *this;
}

// Must run after the core's insert, which sets parent. A tween the core refused keeps another
// parent or none, and so stays with its manager.
void Sequence::Adopt(const Tween& tween) {
    // The child now follows the sequence: its manager must not step it too.
    const auto& child = tween.Core();
    if (child->parent == _core.get() && child->manager && !child->managerAlive.expired()) {
        child->manager->Remove(child.get());
    }
}

}  // namespace engine
