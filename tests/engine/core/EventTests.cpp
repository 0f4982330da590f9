#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace engine {
namespace {

// Three handlers A, B, C subscribed in that order; the case decides what A does
// while the event is being raised. Each raise journals the handlers called.
struct RaiseCase {
    const char* name;
    std::function<void(struct Trio&)> duringA;
    std::vector<std::string> firstRaise;
    std::vector<std::string> secondRaise;
};

struct Trio {
    Event<int> event;
    std::vector<std::string> journal;
    Subscription a, b, c, late;
    void Note(const std::string& who, int value) { journal.push_back(who + std::to_string(value)); }
};

class RaiseDuringHandler : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(RaiseDuringHandler, CallsTheSnapshotMinusWhatWasRemoved) {
    const RaiseCase& param = GetParam();
    Trio trio;
    trio.a = trio.event.Subscribe([&](int v) {
        trio.Note("A", v);
        if (param.duringA) param.duringA(trio);
    });
    trio.b = trio.event.Subscribe([&](int v) { trio.Note("B", v); });
    trio.c = trio.event.Subscribe([&](int v) { trio.Note("C", v); });

    trio.event.Raise(1);
    EXPECT_EQ(trio.journal, param.firstRaise);
    trio.journal.clear();
    trio.event.Raise(2);
    EXPECT_EQ(trio.journal, param.secondRaise);
}

INSTANTIATE_TEST_SUITE_P(
    Mutations, RaiseDuringHandler,
    ::testing::Values(
        RaiseCase{"Nothing", nullptr, {"A1", "B1", "C1"}, {"A2", "B2", "C2"}},
        RaiseCase{"UnsubscribesItself", [](Trio& t) { t.a.Reset(); }, {"A1", "B1", "C1"}, {"B2", "C2"}},
        RaiseCase{"UnsubscribesALaterOne", [](Trio& t) { t.c.Reset(); }, {"A1", "B1"}, {"A2", "B2"}},
        RaiseCase{"UnsubscribesTwoLaterOnes",
                  [](Trio& t) {
                      t.b.Reset();
                      t.c.Reset();
                  },
                  {"A1"},
                  {"A2"}},
        // A handler added during a raise waits for the next raise.
        RaiseCase{"SubscribesANewOne",
                  [](Trio& t) {
                      if (!t.late.Active()) t.late = t.event.Subscribe([&t](int v) { t.Note("L", v); });
                  },
                  {"A1", "B1", "C1"},
                  {"A2", "B2", "C2", "L2"}},
        // Moving a subscription over another ends the overwritten one at once; the second
        // raise moves the emptied one over it again, which ends C as well.
        RaiseCase{"ReplacesALaterOne", [](Trio& t) { t.b = std::move(t.c); }, {"A1", "C1"}, {"A2"}},
        RaiseCase{"ClearsTheEvent", [](Trio& t) { t.event.Clear(); }, {"A1"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Event, NestedRaiseFromAHandlerSeesTheCurrentHandlers) {
    Event<int> event;
    std::vector<std::string> journal;
    Subscription b;
    Subscription a = event.Subscribe([&](int v) {
        journal.push_back("A" + std::to_string(v));
        if (v == 1) {
            b.Reset();
            event.Raise(2);
        }
    });
    b = event.Subscribe([&](int v) { journal.push_back("B" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A1", "A2"}));
}

TEST(Event, SubscriptionsOutlivingTheirEventEndQuietly) {
    std::optional<Event<>> event(std::in_place);
    int calls = 0;
    Subscription kept = event->Subscribe([&] { ++calls; });
    Subscription moved = event->Subscribe([&] { ++calls; });
    event->Raise();
    EXPECT_EQ(calls, 2);
    event.reset();
    Subscription target = std::move(moved);
    EXPECT_TRUE(kept.Active());
    kept.Reset();  // must not touch the freed event
    target = Subscription();
    EXPECT_FALSE(kept.Active());
}

TEST(Event, HandlerThatDestroysTheEventOwnerFinishesTheRaise) {
    struct Owner {
        Event<> changed;
    };
    auto owner = std::make_unique<Owner>();
    std::vector<std::string> journal;
    Subscription first = owner->changed.Subscribe([&] {
        journal.push_back("first");
        owner.reset();
    });
    Subscription second = owner->changed.Subscribe([&] { journal.push_back("second"); });
    Owner* raw = owner.get();
    raw->changed.Raise();
    // The snapshot keeps the handlers alive: the second still runs, and nothing is freed twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(owner, nullptr);
}

TEST(Event, DroppingTheSubscriptionUnsubscribes) {
    Event<> event;
    int calls = 0;
    {
        Subscription s = event.Subscribe([&] { ++calls; });
        EXPECT_EQ(event.HandlerCount(), 1);
    }
    EXPECT_EQ(event.HandlerCount(), 0);
    event.Raise();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
