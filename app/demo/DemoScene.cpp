#include "app/demo/DemoScene.h"

#include <cmath>
#include <vector>

#include "app/demo/DemoAdButton.h"
#include "app/demo/DemoAdOverlay.h"
#include "app/demo/DemoArt.h"
#include "app/demo/DemoController.h"
#include "app/demo/DemoLanguageToggle.h"
#include "app/demo/DemoLocalizedLabel.h"
#include "app/demo/DemoOrbit.h"
#include "app/demo/DemoSlicedPanel.h"
#include "app/demo/DemoWidgets.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Localization.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/SimulatedAds.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"

namespace app {

using namespace engine;

namespace {

std::shared_ptr<AudioClip> MakeBeep() {
    const int rate = 44100;
    std::vector<float> samples(rate * 18 / 100);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        samples[i] = 0.35f * std::sin(2 * 3.14159265f * 880.0f * t) * std::exp(-t * 18.0f);
    }
    return AudioClip::FromSamples("demo beep", samples, rate);
}

GameObject* Place(Scene& scene, const char* name, Vector3 position, Transform* parent = nullptr) {
    GameObject* object = scene.CreateGameObject(name, parent);
    object->GetTransform().SetLocalPosition(position);
    return object;
}

TextMesh* AddText(Scene& scene, const DemoScene::Options& options, const char* name, const char* text,
                  Vector3 position, float size, Color color) {
    auto* mesh = Place(scene, name, position)->AddComponent<TextMesh>(options.font, text, size);
    mesh->SetColor(color);
    mesh->SetSortingOrder(10);
    return mesh;
}

ParticleSystem* AddBurst(GameObject* object, const DemoScene::Options& options, std::shared_ptr<Sprite> sprite,
                         ParticleSystem::Settings settings) {
    auto* particles = object->AddComponent<ParticleSystem>(std::move(settings));
    particles->SetSprite(std::move(sprite));
    particles->SetRandom(options.random);
    particles->SetSortingOrder(8);
    return particles;
}

// A gem that plays a simulated rewarded video, the line that tells its state,
// and the full-screen overlay shown while the video plays.
void BuildAdCorner(Scene& scene, const DemoScene::Options& options, const Atlas& atlas) {
    Localization& terms = *options.localization;
    GameObject* overlayObject = Place(scene, "Ad Overlay", {});
    GameObject* visuals = Place(scene, "Visuals", {}, &overlayObject->GetTransform());
    auto white = Texture::Create([] {
        PixelImage image(4, 4);
        image.Fill({255, 255, 255, 255});
        return image;
    }(), "white");
    auto* shade = Place(scene, "Shade", {}, &visuals->GetTransform())
                      ->AddComponent<SpriteRenderer>(Sprite::FromTexture("white", white, {0.5f, 0.5f}, 4.0f), 2000);
    shade->SetColor(Color(0.04f, 0.04f, 0.1f, 0.93f));
    shade->GetTransform()->SetLocalScale({10.8f, 19.2f, 1});
    auto* title = Place(scene, "Ad Title", {0, 2.2f, 0}, &visuals->GetTransform())
                      ->AddComponent<TextMesh>(options.font, terms.Translate("DemoAdTitle", {}), 0.8f);
    title->SetSortingOrder(2001);
    title->GetGameObject()->AddComponent<DemoLocalizedLabel>(terms, "DemoAdTitle");
    auto* star = Place(scene, "Ad Star", {0, 0.2f, 0}, &visuals->GetTransform())
                     ->AddComponent<SpriteRenderer>(atlas.GetSprite("star"), 2001);
    star->GetTransform()->SetLocalScale({2.5f, 2.5f, 1});
    auto* countdown = Place(scene, "Ad Countdown", {0, -1.8f, 0}, &visuals->GetTransform())
                          ->AddComponent<TextMesh>(options.font, "", 0.5f);
    countdown->SetSortingOrder(2001);
    visuals->SetActive(false);
    overlayObject->AddComponent<BoxCollider2D>(Vector2{10.8f, 19.2f})->SetSortingOrder(2000);
    auto* overlay = overlayObject->AddComponent<DemoAdOverlay>(*options.ads, terms, visuals, countdown);

    GameObject* button = Place(scene, "Ad Button", {-4.55f, -8.55f, 0});
    button->AddComponent<SpriteRenderer>(atlas.GetSprite("gem"), 5);
    button->AddComponent<BoxCollider2D>(Vector2{0.8f, 0.8f})->SetSortingOrder(5);
    button->AddComponent<DemoAdButton>(*options.ads);
    GameObject* status = Place(scene, "Ad Status", {-4.0f, -8.55f, 0});
    auto* line = status->AddComponent<TextMesh>(options.font, "", 0.34f);
    line->SetAnchor(TextMesh::Anchor::MiddleLeft);
    line->SetSortingOrder(10);
    Ref<DemoAdOverlay> overlayRef(overlay);
    auto* label = status->AddComponent<DemoLocalizedLabel>(terms, "DemoAdIdle", [overlayRef]() -> TermParams {
        return {{"GEMS", overlayRef ? std::to_string(overlayRef->Rewards() * 5) : "0"}};
    });
    // The term follows the SDK's state.
    label->SetTermSource([overlayRef] { return overlayRef ? overlayRef->StatusTerm() : std::string("DemoAdIdle"); });
    options.ads->Initialize();
}

}  // namespace

void DemoScene::AddTerms(Localization& localization) {
    localization.AddLanguage("English", R"json({
      "DemoHint": "Tap anywhere: a burst and a beep",
      "DemoLanguage": "Language: English",
      "DemoAdStarting": "Ads are starting. Gems: {GEMS}",
      "DemoAdIdle": "Tap the gem to load an ad. Gems: {GEMS}",
      "DemoAdLoading": "Loading an ad... Gems: {GEMS}",
      "DemoAdReady": "Ad ready: tap the gem for +5. Gems: {GEMS}",
      "DemoAdShowing": "Watching an ad. Gems: {GEMS}",
      "DemoAdTitle": "ADVERTISEMENT",
      "DemoAdCountdown": "Reward in {SECONDS} s",
      "DemoAdClose": "Reward earned! Tap to close",
      "DemoAdCloseEarly": "Tap to close (no reward yet)"
    })json");
    localization.AddLanguage("Deutsch", R"json({
      "DemoHint": "Irgendwo tippen: Funken und ein Piepton",
      "DemoLanguage": "Sprache: Deutsch",
      "DemoAdStarting": "Werbung startet. Edelsteine: {GEMS}",
      "DemoAdIdle": "Edelstein antippen: Werbung laden. Edelsteine: {GEMS}",
      "DemoAdLoading": "Werbung wird geladen... Edelsteine: {GEMS}",
      "DemoAdReady": "Werbung bereit: +5 für den Edelstein. Edelsteine: {GEMS}",
      "DemoAdShowing": "Werbung läuft. Edelsteine: {GEMS}",
      "DemoAdTitle": "WERBUNG",
      "DemoAdCountdown": "Belohnung in {SECONDS} s",
      "DemoAdClose": "Belohnung erhalten! Zum Schließen tippen",
      "DemoAdCloseEarly": "Zum Schließen tippen (noch keine Belohnung)"
    })json");
}

void DemoScene::Build(Scene& scene, const Options& options) {
    auto atlas = DemoArt::BuildAtlas();

    GameObject* cameraObject = Place(scene, "Main Camera", {0, 0, -10});
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>(kCameraSize);
    camera->SetBackgroundColor(Color::FromRgba32(kTop.r, kTop.g, kTop.b));

    // Background: 108x192 pixels at 10 per unit fill the 10.8 x 19.2 view.
    auto background = Texture::Create(DemoArt::Gradient(108, 192, kTop, kBottom), "demo background");
    Place(scene, "Background", {})->AddComponent<SpriteRenderer>(
        Sprite::FromTexture("background", background, {0.5f, 0.5f}, 10.0f), -1000);

    AddText(scene, options, "Title", "Sky Merge", {0, 8.55f, 0}, 1.0f, Color::White())
        ->SetOutline(0.06f, Color(0.12f, 0.08f, 0.3f, 1));
    AddText(scene, options, "Subtitle", "engine showcase", {0, 7.7f, 0}, 0.45f, Color(0.8f, 0.85f, 1, 1));

    // The atlas row on a nine-slice panel.
    Place(scene, "Sprite Panel", {0, 5.5f, 0})
        ->AddComponent<DemoSlicedPanel>(atlas->GetSprite("panel"), Vector2{9.6f, 2.9f}, Color::White(), 0);
    const char* names[] = {"coin", "star", "gem"};
    for (int i = 0; i < 3; ++i) {
        const float x = -3.0f + 3.0f * i;
        GameObject* item = Place(scene, names[i], {x, 5.75f, 0});
        item->AddComponent<SpriteRenderer>(atlas->GetSprite(names[i]), 5)->GetTransform()->SetLocalScale({1.3f, 1.3f, 1});
        if (i == 1) {
            // A tween sequence: hop with a spin, land with a bounce, punch, rest; forever.
            Transform& t = item->GetTransform();
            const float y = t.LocalPosition().y;
            Tweens::NewSequence(*item)
                .Append(Tweens::LocalMoveY(t, y + 0.45f, 0.4f).SetEase(Ease::OutQuad))
                .Join(Tweens::LocalRotate(t, 360.0f, 0.8f).SetEase(Ease::InOutSine))
                .Append(Tweens::LocalMoveY(t, y, 0.4f).SetEase(Ease::OutBounce))
                .Append(Tweens::PunchScale(t, {0.3f, 0.3f, 0.0f}, 0.45f, 6, 0.5f))
                .AppendInterval(0.35f)
                .SetLoops(-1, LoopType::Restart);
        }
        AddText(scene, options, "Label", names[i], {x, 4.45f, 0}, 0.34f, Color(1, 0.93f, 0.7f, 1));
    }

    // A flier on its route with a trail in the flier's own colour.
    auto coin = atlas->GetSprite("coin");
    GameObject* flier = Place(scene, "Flier", {});
    flier->AddComponent<SpriteRenderer>(coin, 6)->GetTransform()->SetLocalScale({0.7f, 0.7f, 1});
    flier->AddComponent<DemoOrbit>(Vector2{0, 0.4f}, Vector2{3.7f, 2.0f}, 5.0f);
    auto* trail = flier->AddComponent<TrailRenderer>();
    const Color flierColour = coin->AverageColor();
    trail->SetStartColor(flierColour);
    trail->SetEndColor(flierColour.WithAlpha(0.0f));
    trail->SetWidths(0.45f, 0.05f);
    trail->SetLifetime(0.8f);
    trail->SetSortingOrder(4);

    // Merge rays and sparkles at the centre of the route, on a timer.
    GameObject* centre = Place(scene, "Merge Burst", {0, 0.4f, 0});
    auto* ring = centre->AddComponent<SpriteRenderer>(atlas->GetSprite("ring"), 3);
    ring->SetColor(Color(1, 1, 1, 0.35f));
    ParticleSystem::Settings rays;
    // Long beams rooted at the centre that grow and fade.
    rays.lifetime = {1.0f, 1.4f};
    rays.speed = {0.0f, 0.05f};
    rays.startSize = {1.2f, 2.2f};
    rays.endSizeFactor = 1.7f;
    rays.alignToVelocity = true;
    rays.startColor = Color(1, 0.9f, 0.5f, 0.9f);
    rays.endColor = Color(1, 0.6f, 0.2f, 0);
    rays.bursts = {{0.0f, 12}};
    rays.blend = BlendMode::Additive;
    auto* timedRays = AddBurst(centre, options, atlas->GetSprite("ray"), rays);
    ParticleSystem::Settings sparkles;
    sparkles.lifetime = {0.8f, 1.4f};
    sparkles.speed = {1.5f, 4.0f};
    sparkles.gravity = {0, -3.0f};
    sparkles.startSize = {0.25f, 0.5f};
    sparkles.endSizeFactor = 0.3f;
    sparkles.startColor = Color(1, 0.95f, 0.6f, 1);
    sparkles.endColor = Color(1, 0.5f, 0.1f, 0);
    sparkles.bursts = {{0.0f, 40}};
    sparkles.blend = BlendMode::Additive;
    auto* timedSparkles = AddBurst(centre, options, atlas->GetSprite("dot"), sparkles);

    // A skeleton in the middle of the burst, playing its idle loop.
    if (auto critter = SkeletonData::Parse(DemoArt::CritterSkeletonJson(), "demo critter")) {
        critter->ResolveSprites(*atlas);
        GameObject* creature = Place(scene, "Critter", {0, 0.25f, 0});
        creature->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
        creature->AddComponent<SkeletonAnimation>(critter, "idle", true)->SetSortingOrder(9);
    }

    // Texts of several sizes, an outline and wrapping.
    Place(scene, "Text Panel", {0, -4.7f, 0})
        ->AddComponent<DemoSlicedPanel>(atlas->GetSprite("panel"), Vector2{9.6f, 5.6f}, Color(1, 1, 1, 0.92f), 0);
    AddText(scene, options, "Small", "Small text 0.3", {-4.3f, -2.45f, 0}, 0.3f, Color::White())
        ->SetAnchor(TextMesh::Anchor::TopLeft);
    AddText(scene, options, "Medium", "Medium text 0.5", {-4.3f, -2.95f, 0}, 0.5f, Color(0.7f, 0.9f, 1, 1))
        ->SetAnchor(TextMesh::Anchor::TopLeft);
    auto* outlined = AddText(scene, options, "Large", "+1.25M", {-4.3f, -3.7f, 0}, 0.9f, Color(1, 0.85f, 0.2f, 1));
    outlined->SetAnchor(TextMesh::Anchor::TopLeft);
    outlined->SetOutline(0.07f, Color(0.35f, 0.15f, 0, 1));
    auto* wrapped = AddText(scene, options, "Wrapped",
                            "Creatures arrive in loot boxes. Merge two of one level into the next, "
                            "then watch them fly laps and earn money on every lap.",
                            {-4.3f, -5.0f, 0}, 0.36f, Color(0.92f, 0.92f, 1, 1));
    wrapped->SetAnchor(TextMesh::Anchor::TopLeft);
    wrapped->SetAlignment(TextAlignment::Left);
    wrapped->SetWrapWidth(8.6f);

    auto* hint = AddText(scene, options, "Hint", "Tap anywhere: a burst and a beep", {0, 3.3f, 0}, 0.36f,
                         Color(1, 1, 1, 0.8f));
    if (options.localization) {
        hint->GetGameObject()->AddComponent<DemoLocalizedLabel>(*options.localization, "DemoHint");
        GameObject* toggle = Place(scene, "Language", {5.1f, 9.25f, 0});
        auto* label = toggle->AddComponent<TextMesh>(options.font, "", 0.32f);
        label->SetAnchor(TextMesh::Anchor::MiddleRight);
        label->SetColor(Color(0.75f, 0.85f, 1, 1));
        label->SetSortingOrder(10);
        toggle->AddComponent<DemoLocalizedLabel>(*options.localization, "DemoLanguage");
        toggle->AddComponent<BoxCollider2D>(Vector2{2.4f, 0.5f}, Vector2{-1.2f, 0})->SetSortingOrder(10);
        toggle->AddComponent<DemoLanguageToggle>(*options.localization);
    }

    GameObject* clickObject = Place(scene, "Click Burst", {});
    ParticleSystem::Settings stars;
    stars.lifetime = {0.6f, 1.0f};
    stars.speed = {2.0f, 5.0f};
    stars.gravity = {0, -6.0f};
    stars.startSize = {0.3f, 0.6f};
    stars.angularVelocity = {-360, 360};
    stars.bursts = {{0.0f, 16}};
    auto* clickBurst = AddBurst(clickObject, options, atlas->GetSprite("star"), stars);

    if (options.ads && options.localization) BuildAdCorner(scene, options, *atlas);

    DemoWidgets::Build(scene, {options.font, options.localization, false});

    Place(scene, "EventSystem", {})->AddComponent<EventSystem>();
    // Taps anywhere land on this collider behind everything else.
    GameObject* touchArea = Place(scene, "Touch Area", {});
    touchArea->AddComponent<BoxCollider2D>(Vector2{10.8f, 19.2f})->SetSortingOrder(-1000);
    touchArea->AddComponent<DemoController>(camera, std::vector<ParticleSystem*>{timedRays, timedSparkles}, clickBurst,
                                       options.sfx, MakeBeep(), 2.5f);
}

}  // namespace app
