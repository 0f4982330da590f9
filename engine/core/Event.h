#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {

// A multicast callback. Raise() calls a snapshot of the handlers, so a handler
// may subscribe or unsubscribe anyone (itself included) while it runs; a
// handler removed during a raise is not called afterwards. Subscriptions may
// outlive the event safely.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;

    Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        _state->slots.push_back(slot);
        std::weak_ptr<State> weakState = _state;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weakState, weakSlot] {
            auto slotPtr = weakSlot.lock();
            if (slotPtr) slotPtr->alive = false;
            if (auto state = weakState.lock()) {
                std::erase_if(state->slots, [&](const std::shared_ptr<Slot>& s) { return s == slotPtr || !s->alive; });
            }
        });
    }

    void Raise(Args... args) const {
        auto snapshot = _state->slots;
        for (const auto& slot : snapshot) {
            if (slot->alive) slot->fn(args...);
        }
    }

    int HandlerCount() const { return static_cast<int>(_state->slots.size()); }
    void Clear() {
        for (auto& s : _state->slots) s->alive = false;
        _state->slots.clear();
    }

private:
    struct Slot {
        Handler fn;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
    };
    std::shared_ptr<State> _state;
};

}  // namespace engine
