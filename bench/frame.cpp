// One frame of a scene the size of a busy board: 200 moving sprites, 40 world
// texts (a quarter of them change every frame, like counters) and 15
// skeletons playing their idle loop, stepped and drawn on the software backend
// at 1080x1920; the same frame collected without rasterizing; and updated only.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "app/demo/DemoArt.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace {

using namespace engine;

// Build makes the same scene for each benchmark, so the gaps between the three times show what
// collecting and rasterizing add to the update. Wander and Counter change positions and texts as
// the scene ticks, which keeps the picture from standing still. Drawing hangs on the callback
// given to SetRenderer, so a single Tick drives the components and, where a callback was set, the
// renderer.
class Wander : public Component {
public:
    explicit Wander(float phase) : _phase(phase) {}

protected:
    void Update() override {
        const float t = static_cast<float>(GetTime().GameTime()) + _phase;
        GetTransform()->SetLocalPosition({4.5f * std::sin(t * 0.7f), 8.5f * std::cos(t * 0.45f), 0});
        GetTransform()->SetLocalRotation(t * 40.0f);
    }

private:
    float _phase;
};

class Counter : public Component {
protected:
    void Update() override {
        // The count rises before the remainder is taken, so labels run from +1K to +999K and then
        // wrap to +0K, which keeps them at three digits or fewer. Without a TextMesh the count
        // does not advance.
        if (auto* text = GetComponent<TextMesh>()) text->SetText(fmt::format("+{}K", ++_value % 1000));
    }

private:
    int _value = 0;
};

// A file that cannot be opened yields no bytes, so a missing font comes back as a null pointer.
std::shared_ptr<Font> LoadFont() {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.empty() ? nullptr : Font::Create("DejaVuSans", std::move(bytes));
}

void Build(Scene& scene, const std::shared_ptr<Font>& font) {
    auto atlas = app::DemoArt::BuildAtlas();
    const char* names[] = {"coin", "star", "gem", "dot", "ring"};
    scene.CreateGameObject("Camera")->AddComponent<Camera>(9.6f);
    for (int i = 0; i < 200; ++i) {
        GameObject* o = scene.CreateGameObject("Sprite");
        // Five sprites and seven sorting orders share no common factor, so all 35 pairs occur
        // before the pattern repeats, and neighbours in creation order differ in both.
        o->AddComponent<SpriteRenderer>(atlas->GetSprite(names[i % 5]), i % 7);
        o->AddComponent<Wander>(static_cast<float>(i) * 0.37f);
    }
    for (int i = 0; i < 40; ++i) {
        GameObject* o = scene.CreateGameObject("Text");
        // Four columns and ten rows, the row coming from integer division: i = 5 lands in column
        // 1, row 1, at x -1.4 and y -7.2.
        o->GetTransform().SetLocalPosition({-4.0f + (i % 4) * 2.6f, -9.0f + (i / 4) * 1.8f, 0});
        // Order 10 is above the sprites (0 to 6) and the creatures (5).
        o->AddComponent<TextMesh>(font, fmt::format("Level {}", i + 1), 0.35f)->SetSortingOrder(10);
        if (i % 4 == 0) o->AddComponent<Counter>();
    }
    auto critter = SkeletonData::Parse(app::DemoArt::CritterSkeletonJson(), "bench critter");
    // The fifteen creatures share this one skeleton, so its sprites are resolved once, before any
    // animation is created from it.
    critter->ResolveSprites(*atlas);
    for (int i = 0; i < 15; ++i) {
        GameObject* creature = scene.CreateGameObject("Creature");
        creature->GetTransform().SetLocalPosition({-4.0f + (i % 5) * 2.0f, -6.0f + (i / 5) * 5.0f, 0});
        auto* skeleton = creature->AddComponent<SkeletonAnimation>(critter, "idle", true);
        skeleton->SetTrackTime(0.08f * i);  // out of step, as on the board
        skeleton->SetSortingOrder(5);
    }
}

void BM_FrameUpdateAndDrawSoftware(benchmark::State& state) {
    auto font = LoadFont();
    auto backend = SdlRenderBackend::Headless({1080, 1920});
    SdlTextRasterizer text;
    SceneRenderer renderer(backend.get(), &text);
    // Declared after the renderer, which the callback captures by reference, so the scene is
    // destroyed first.
    Scene scene;
    Build(scene, font);
    scene.SetRenderer([&renderer](Scene& s) { renderer.Render(s); });
    for (auto _ : state) {
        scene.Tick(1.0f / 60.0f);
        backend->Present();
    }
    state.counters["draw_items"] = static_cast<double>(renderer.List().Items().size());
}
BENCHMARK(BM_FrameUpdateAndDrawSoftware)->Unit(benchmark::kMillisecond);

void BM_FrameUpdateAndCollect(benchmark::State& state) {
    // Update plus building the sorted draw list, without rasterizing pixels.
    auto font = LoadFont();
    SdlTextRasterizer text;
    // No backend is needed, because the callback below calls Collect and never Render.
    SceneRenderer renderer(nullptr, &text);
    Scene scene;
    Build(scene, font);
    scene.SetRenderer([&renderer](Scene& s) {
        renderer.Collect({&s});
        // Asking for the sorted list inside the callback puts the sorting into the measured time.
        benchmark::DoNotOptimize(renderer.List().Sorted());
    });
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_FrameUpdateAndCollect)->Unit(benchmark::kMillisecond);

void BM_FrameUpdateOnly(benchmark::State& state) {
    auto font = LoadFont();
    Scene scene;
    Build(scene, font);
    // No renderer callback was set on this scene, so the tick has nothing to collect or draw.
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_FrameUpdateOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
