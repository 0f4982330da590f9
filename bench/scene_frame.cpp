// Cost of one frame of the object model: a board-sized scene of objects with
// a few behaviours each, some routines waiting, and tweens running.
#include <benchmark/benchmark.h>

#include "engine/core/RoutineWaits.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace {

// Three costs are timed: ticking a populated tree, creating and destroying objects, and updating
// tween sequences. BuildScene gives each object a Spinner and an Idle, and adds waiting routines
// and scale tweens to some, so one Tick drives them together. The sequence benchmark calls the
// tween manager directly, which leaves the rest of the frame out of its time.
class Spinner : public engine::Component {
protected:
    void Update() override {
        auto& t = *GetTransform();
        t.SetLocalRotation(t.LocalRotation() + 1.0f);
    }
};

class Idle : public engine::Component {};

engine::Routine Waiting() {
    // The routine never finishes, so the number of waiting routines stays the same throughout the
    // run.
    for (;;) co_await engine::WaitForSeconds(1.0f);
}

void BuildScene(engine::Scene& scene, int objects) {
    auto* root = scene.CreateGameObject("Root");
    for (int i = 0; i < objects; ++i) {
        auto* go = root->CreateChild("Item");
        go->AddComponent<Spinner>();
        auto* idle = go->AddComponent<Idle>();
        // With 100 objects this starts 25 routines, and the test below starts 13 tweens.
        if (i % 4 == 0) idle->StartRoutine(Waiting());
        if (i % 8 == 0) {
            engine::Tweens::Scale(go->GetTransform(), 1.2f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
}

void BM_SceneFrame(benchmark::State& state) {
    engine::Scene scene;
    BuildScene(scene, static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
    // Items are objects times frames, so the rates for 100 and 1000 objects can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneFrame)->Arg(100)->Arg(1000);

void BM_CreateAndDestroyObjects(benchmark::State& state) {
    engine::Scene scene;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            auto* go = scene.CreateGameObject("Temp");
            go->AddComponent<Idle>();
            engine::Object::Destroy(go);
        }
        // Ticking inside the timed body includes the frame that follows the hundred Destroy calls.
        scene.Tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndDestroyObjects);

void BM_TweenSequences(benchmark::State& state) {
    engine::Scene scene;
    auto* owner = scene.CreateGameObject("Owner");
    for (int i = 0; i < state.range(0); ++i) {
        // All sequences share one owner, so only the tween count grows with the argument. One pass
        // lasts 0.09 + 0.08 + 0.15 = 0.32 s, about 19 steps.
        auto seq = engine::Tweens::NewSequence(*owner);
        auto& t = owner->GetTransform();
        seq.Append(engine::Tweens::Scale(t, 1.1f, 0.09f))
            .Append(engine::Tweens::Scale(t, 1.0f, 0.08f))
            .AppendCallback([] {})
            .Append(engine::Tweens::LocalMoveX(t, 1.0f, 0.15f))
            .SetLoops(-1, engine::LoopType::Restart);
    }
    auto& manager = scene.GetSystem<engine::TweenManager>();
    for (auto _ : state) manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenSequences)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
