// Cost of pointer input on a busy screen: the main screen's HUD and a list
// window (about 300 graphics) over a board of 200 colliders. Every pointer
// event raycasts once, so this bounds the input cost per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Scene shared by the three benchmarks, built completely in the constructor. The raw pointers
// refer to components living inside scene, so they are valid only while this struct exists, and a
// benchmark must not delete them.
struct BusyScreen {
    Scene scene{"Bench"};
    EventSystem* events = nullptr;
    LayoutGroup* layout = nullptr;

    BusyScreen() {
        GameObject* camera = scene.CreateGameObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>(9.6f);
        for (int i = 0; i < 200; ++i) {
            GameObject* item = scene.CreateGameObject("Item" + std::to_string(i));
            // Integer division picks the row and the remainder the column: item 0 sits at (-4.5,
            // -8.0) and item 199, in column 9 and row 19, at (4.5, 7.2). Boxes 0.8 wide on a step
            // of 1.0 leave gaps between columns.
            item->GetTransform().SetLocalPosition({-4.5f + (i % 10), -8.0f + (i / 10) * 0.8f, 0.0f});
            item->AddComponent<BoxCollider2D>(Vector2{0.8f, 0.8f})->SetSortingOrder(5);
        }
        GameObject* canvas = scene.CreateGameObject<RectTransform>("Canvas");
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        GameObject* list = canvas->CreateChild<RectTransform>("List");
        static_cast<RectTransform&>(list->GetTransform()).SetSizeDelta({1000.0f, 1600.0f});
        list->AddComponent<Image>();
        layout = list->AddComponent<LayoutGroup>();
        layout->SetSpacing(4.0f);
        // Each row adds two images and a label, which with the list's own image makes 301
        // graphics.
        for (int i = 0; i < 100; ++i) {
            GameObject* row = list->CreateChild<RectTransform>("Row" + std::to_string(i));
            static_cast<RectTransform&>(row->GetTransform()).SetSizeDelta({900.0f, 60.0f});
            row->AddComponent<Image>();
            row->AddComponent<Button>();
            GameObject* label = row->CreateChild<RectTransform>("Label");
            static_cast<RectTransform&>(label->GetTransform()).StretchToParent();
            label->AddComponent<Text>();
            GameObject* icon = row->CreateChild<RectTransform>("Icon");
            // Icons still count as graphics but opt out of pointer hits.
            icon->AddComponent<Image>()->SetRaycastTarget(false);
        }
        events = scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    }
};

void BM_RaycastAll(benchmark::State& state) {
    // Built before the loop, so the setup stays out of the measured time.
    BusyScreen screen;
    for (auto _ : state) benchmark::DoNotOptimize(screen.events->RaycastAll({540.0f, 900.0f}));
}
BENCHMARK(BM_RaycastAll);

void BM_TapThroughEventSystem(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) {
        // Down and Up share pointer 0 and one position, so each iteration is a full tap that ends
        // released; the reported time covers two events.
        screen.events->Process({0, PointerPhase::Down, {540.0f, 900.0f}});
        screen.events->Process({0, PointerPhase::Up, {540.0f, 900.0f}});
    }
}
BENCHMARK(BM_TapThroughEventSystem);

void BM_LayoutRebuild(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) screen.layout->Rebuild();
}
BENCHMARK(BM_LayoutRebuild);

}  // namespace

BENCHMARK_MAIN();
