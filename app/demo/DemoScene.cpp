/*
 * Assembles the whole showcase in one pass: camera, background, title, currency row, stage, flier,
 * text samples, language toggle, ad corner, widgets and touch area. Build first resolves the
 * content, and its fromBundle flag then picks sizes, tints and layout throughout. The small
 * helpers create an object, add a renderer and set its order; the builders for the stage and the
 * ad corner use them for larger groups. Sorting orders are spread over these functions and form
 * one scale, from -1000 for the background to 2001 for the ad's texts, so a new object has to be
 * fitted into it.
 */
#include "app/demo/DemoScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/demo/DemoAdButton.h"
#include "app/demo/DemoAdOverlay.h"
#include "app/demo/DemoArt.h"
#include "app/demo/DemoContent.h"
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

// The position is local: relative to the parent when one is given, and so subject to that parent's
// scale.
GameObject* Place(Scene& scene, const char* name, Vector3 position, Transform* parent = nullptr) {
    GameObject* object = scene.CreateGameObject(name, parent);
    object->GetTransform().SetLocalPosition(position);
    return object;
}

TextMesh* AddText(Scene& scene, const DemoScene::Options& options, const char* name, const char* text,
                  Vector3 position, float size, Color color) {
    auto* mesh = Place(scene, name, position)->AddComponent<TextMesh>(options.font, text, size);
    mesh->SetColor(color);
    // Order 10 puts texts over the panels at 0 and the item sprites at 5.
    mesh->SetSortingOrder(10);
    return mesh;
}

ParticleSystem* AddBurst(GameObject* object, const DemoScene::Options& options, std::shared_ptr<Sprite> sprite,
                         ParticleSystem::Settings settings) {
    auto* particles = object->AddComponent<ParticleSystem>(std::move(settings));
    particles->SetSprite(std::move(sprite));
    particles->SetRandom(options.random);
    // A default that callers may override afterwards, as the rays do with 1 and the click burst
    // with 20.
    particles->SetSortingOrder(8);
    return particles;
}

// Scale that makes a sprite's larger side `size` units.
float Fit(const std::shared_ptr<Sprite>& sprite, float size) {
    // A missing sprite counts as 1 x 1, and a sprite without size gets scale 1, which avoids
    // dividing by zero. A 2 x 4 sprite fitted to size 1 gets scale 0.25 and ends up 0.5 x 1.
    const Vector2 s = sprite ? sprite->Size() : Vector2{1, 1};
    const float longest = std::max(s.x, s.y);
    return longest > 0 ? size / longest : 1.0f;
}

GameObject* PlaceSprite(Scene& scene, const char* name, const std::shared_ptr<Sprite>& sprite, Vector3 position,
                        float size, int order, Transform* parent = nullptr) {
    GameObject* object = Place(scene, name, position, parent);
    object->AddComponent<SpriteRenderer>(sprite, order);
    // The scale is uniform, so the sprite keeps its proportions. It also applies to whatever else
    // sits on the object, which is why the ad button's collider has to undo it.
    const float scale = Fit(sprite, size);
    object->GetTransform().SetLocalScale({scale, scale, 1});
    return object;
}

// A nine-slice panel; the bundle's window frame is light, so it is tinted to carry light text.
void AddPanel(Scene& scene, const char* name, const std::shared_ptr<Sprite>& sprite, Vector3 position, Vector2 size,
              Color tint, int order = 0) {
    Place(scene, name, position)->AddComponent<DemoSlicedPanel>(sprite, size, tint, order);
}

// A gem that plays a simulated rewarded video, the line that tells its state,
// and the full-screen overlay shown while the video plays.
void BuildAdCorner(Scene& scene, const DemoScene::Options& options, const DemoContent& content) {
    // Localization and ads are dereferenced without a test; Build calls this function only when
    // both are set.
    Localization& terms = *options.localization;
    GameObject* overlayObject = Place(scene, "Ad Overlay", {});
    // The visuals are a child of their own so that they can be switched off while the overlay
    // object stays active. DemoAdOverlay sits on that parent and its Update steps the ads, so
    // hiding the parent would stop the very thing that brings the video up.
    GameObject* visuals = Place(scene, "Visuals", {}, &overlayObject->GetTransform());
    // A 4 x 4 white texture at 4 pixels per unit makes a sprite of exactly one unit. The scale
    // below can then be written directly as the view size, 10.8 x 19.2, and the tint supplies the
    // colour.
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
    PlaceSprite(scene, "Ad Star", content.star, {0, 0.2f, 0}, content.fromBundle ? 2.0f : 2.4f, 2001,
                &visuals->GetTransform());
    auto* countdown = Place(scene, "Ad Countdown", {0, -1.8f, 0}, &visuals->GetTransform())
                          ->AddComponent<TextMesh>(options.font, "", 0.5f);
    countdown->SetSortingOrder(2001);
    // Hidden from the start; DemoAdOverlay switches the visuals on when a video shows.
    visuals->SetActive(false);
    // Order 2000 ranks this collider over the gem's 5, the language toggle's 10 and the touch
    // area's -1000. DemoAdOverlay disables it while no video shows, otherwise it would cover them
    // all the time.
    overlayObject->AddComponent<BoxCollider2D>(Vector2{10.8f, 19.2f})->SetSortingOrder(2000);
    auto* overlay = overlayObject->AddComponent<DemoAdOverlay>(*options.ads, terms, visuals, countdown);

    // The strip keeps the line readable over any background.
    AddPanel(scene, "Ad Strip", content.frame, {0, -8.55f, 0}, {10.4f, 1.15f}, Color(0.16f, 0.2f, 0.45f, 0.85f));
    GameObject* button =
        PlaceSprite(scene, "Ad Button", content.gem, {-4.55f, -8.55f, 0}, content.fromBundle ? 0.9f : 0.64f, 5);
    // Dividing by the button's scale cancels it, so the tap area stays 0.9 units wide whatever the
    // sprite's size. At scale 0.5 the collider is 1.8 wide locally, which is 0.9 in the scene.
    button->AddComponent<BoxCollider2D>(Vector2{0.9f, 0.9f} * (1.0f / button->GetTransform().LocalScale().x))
        ->SetSortingOrder(5);
    button->AddComponent<DemoAdButton>(*options.ads);
    GameObject* status = Place(scene, "Ad Status", {-3.95f, -8.55f, 0});
    auto* line = status->AddComponent<TextMesh>(options.font, "", 0.34f);
    line->SetAnchor(TextMesh::Anchor::MiddleLeft);
    // Longer languages wrap onto a second line inside the strip.
    line->SetAlignment(TextAlignment::Left);
    // The line starts at x -3.95, so it may reach 5.15, just inside the strip's right edge at 5.2.
    line->SetWrapWidth(9.1f);
    line->SetSortingOrder(10);
    Ref<DemoAdOverlay> overlayRef(overlay);
    // The callback holds a Ref and tests it, falling back to 0 gems if the overlay is gone. Five
    // gems per reward matches the +5 in the ready text: three rewards show 15.
    auto* label = status->AddComponent<DemoLocalizedLabel>(terms, "DemoAdIdle", [overlayRef]() -> TermParams {
        return {{"GEMS", overlayRef ? std::to_string(overlayRef->Rewards() * 5) : "0"}};
    });
    // The term follows the SDK's state.
    label->SetTermSource([overlayRef] { return overlayRef ? overlayRef->StatusTerm() : std::string("DemoAdIdle"); });
    // Started last, once the overlay that steps the ads and the label that reports their state are
    // in place.
    options.ads->Initialize();
}

}  // namespace

// Both languages define the same set of keys, and a new term belongs in both. The keys are used as
// plain strings in this file and in DemoAdOverlay, and the placeholders GEMS and SECONDS must
// match the parameter names passed there, so renaming one means changing it everywhere.
void DemoScene::AddTerms(Localization& localization) {
    localization.AddLanguage("English", R"json({
      "DemoHint": "Tap anywhere: sparkles and a click",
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
    // DemoLanguage holds the language's own name, so the toggle's label shows which one is active.
    localization.AddLanguage("Deutsch", R"json({
      "DemoHint": "Irgendwo tippen: Funken und ein Klick",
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

namespace {

constexpr float kCreatureScale = 0.92f;  // the last level's crown clears the row behind

// The creatures on their platforms: two rows of three, rising levels left to right and top to bottom;
// the code-drawn critter alone in the middle without a bundle.
void BuildStage(Scene& scene, const DemoScene::Options& options, const DemoContent& content) {
    GameObject* stage = Place(scene, "Creatures", {});
    // Without the bundle layout there is no platform to rely on, so a single critter is shown, or
    // nothing if its skeleton did not parse.
    if (!content.fromBundle) {
        if (content.creatures.empty()) return;
        GameObject* creature = Place(scene, "Critter", {0, 0.25f, 0}, &stage->GetTransform());
        creature->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
        creature->AddComponent<SkeletonAnimation>(content.creatures.front().skeleton, "idle", true)->SetSortingOrder(9);
        return;
    }
    const std::size_t count = content.creatures.size();
    // Rounds up, so an odd creature goes to the back row: six split into 3 and 3, five into 3 and
    // 2. At least one creature is needed, as perRow divides below; fromBundle guarantees more than
    // one.
    const std::size_t perRow = (count + 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& creature = content.creatures[i];
        const std::size_t row = i / perRow, column = i % perRow;
        const std::size_t inRow = row == 0 ? perRow : count - perRow;
        const float spacing = 3.2f;
        // Centres the row on x = 0 whatever its length: three creatures stand at -3.2, 0 and 3.2,
        // two at -1.6 and 1.6.
        const float x = (static_cast<float>(column) - (static_cast<float>(inRow) - 1) / 2) * spacing;
        // The rows bow gently towards the viewer.
        const float centre = static_cast<float>(column) - (static_cast<float>(inRow) - 1) / 2;
        // In a row of three the outer creatures have centre -1 and 1 and keep the base height,
        // while the middle one has 0 and drops by 0.12, from 2.15 to 2.03 in the back row.
        const float feet = (row == 0 ? 2.15f : -1.5f) - 0.12f * (1.0f - centre * centre);
        // The back row uses 2 for platforms and 3 for creatures, the front row 6 and 7. The step
        // of 4 keeps the rows apart and still leaves both under the level labels at 10.
        const int depth = static_cast<int>(row) * 4;  // the front row draws over the back row
        const std::string name = creature.skeleton->Name();
        GameObject* holder = Place(scene, name.c_str(), {x, feet, 0}, &stage->GetTransform());
        PlaceSprite(scene, "Platform", content.platform, {0, -0.25f, 0}, 1.9f, 2 + depth, &holder->GetTransform());
        // Scaling the holder shrinks platform, creature and label together, so their spacing stays
        // in proportion; the platform's 1.9 units become about 1.75.
        holder->GetTransform().SetLocalScale({kCreatureScale, kCreatureScale, 1});
        auto* animation = holder->AddComponent<SkeletonAnimation>(creature.skeleton, "idle", true);
        animation->SetSortingOrder(3 + depth);
        // Each creature breathes on its own beat.
        animation->SetTrackTime(0.37f * static_cast<float>(i));
        auto* label = Place(scene, "Level", {0, -1.05f, 0}, &holder->GetTransform())
                          ->AddComponent<TextMesh>(options.font, fmt::format("Level {}", creature.level), 0.33f);
        label->SetColor(Color(1, 0.96f, 0.8f, 1));
        label->SetOutline(0.05f, Color(0.2f, 0.12f, 0.05f, 1));
        label->SetSortingOrder(10);
    }
}

}  // namespace

// The font, random source, sound and services come from the options. The content lives only for
// this call; what the scene keeps of it is handed on as shared pointers. Localization and ads may
// be null, and then their parts are left out.
void DemoScene::Build(Scene& scene, const Options& options) {
    const DemoContent content = DemoContent::From(options.bundle);
    const bool real = content.fromBundle;
    const Atlas& drawn = *content.drawn;

    GameObject* cameraObject = Place(scene, "Main Camera", {0, 0, -10});
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>(kCameraSize);
    camera->SetBackgroundColor(Color::FromRgba32(kTop.r, kTop.g, kTop.b));

    if (content.background) {
        // Scaled to cover the 10.8 x 19.2 view whatever the sprite's own size.
        const Vector2 size = content.background->Size();
        // Taking the larger ratio covers the view and lets the other side overhang. A 5.4 x 19.2
        // sprite gets scale 2 and becomes 10.8 x 38.4; the smaller ratio would leave empty bands.
        const float scale = size.x > 0 && size.y > 0 ? std::max(10.8f / size.x, 19.2f / size.y) : 1.0f;
        GameObject* background = Place(scene, "Background", {});
        background->AddComponent<SpriteRenderer>(content.background, -1000);
        background->GetTransform().SetLocalScale({scale, scale, 1});
    } else {
        // 108x192 pixels at 10 per unit fill the 10.8 x 19.2 view.
        auto background = Texture::Create(DemoArt::Gradient(108, 192, kTop, kBottom), "demo background");
        Place(scene, "Background", {})->AddComponent<SpriteRenderer>(
            Sprite::FromTexture("background", background, {0.5f, 0.5f}, 10.0f), -1000);
    }
    const Color ink(0.1f, 0.08f, 0.3f, 1);  // outlines that carry light text over a light sky

    auto* title = AddText(scene, options, "Title", "Sky Merge", {0, 7.95f, 0}, 1.0f, Color::White());
    title->SetOutline(0.07f, ink);
    if (content.titleFont) title->SetFont(content.titleFont);
    AddText(scene, options, "Subtitle", "engine showcase", {0, 7.05f, 0}, 0.45f, Color(0.88f, 0.92f, 1, 1))
        ->SetOutline(0.045f, ink);

    // The currencies on a nine-slice window frame; the middle one hops in a tween sequence.
    AddPanel(scene, "Sprite Panel", content.frame, {0, 5.45f, 0}, {9.6f, 2.2f},
             real ? Color(0.3f, 0.38f, 0.78f, 0.92f) : Color::White());
    const std::shared_ptr<Sprite> items[] = {content.coin, content.star, content.gem};
    const char* names[] = {"coin", "star", "gem"};
    for (int i = 0; i < 3; ++i) {
        const float x = -3.0f + 3.0f * i;
        // The sprite may come from the bundle or be drawn in code, and PlaceSprite fits either to
        // the same size, so the row keeps its layout.
        GameObject* item = PlaceSprite(scene, names[i], items[i], {x, 5.7f, 0}, real ? 1.15f : 1.25f, 5);
        if (i == 1) {
            // A tween sequence: hop with a spin, land with a bounce, punch, rest; forever.
            Transform& t = item->GetTransform();
            // The resting height is read before any tween runs. The hop goes to 0.4 above it and
            // the landing returns to exactly this value, so the endless loop does not drift
            // upwards.
            const float y = t.LocalPosition().y;
            Tweens::NewSequence(*item)
                .Append(Tweens::LocalMoveY(t, y + 0.4f, 0.4f).SetEase(Ease::OutQuad))
                .Join(Tweens::LocalRotate(t, 360.0f, 0.8f).SetEase(Ease::InOutSine))
                .Append(Tweens::LocalMoveY(t, y, 0.4f).SetEase(Ease::OutBounce))
                .Append(Tweens::PunchScale(t, {0.3f, 0.3f, 0.0f}, 0.45f, 6, 0.5f))
                .AppendInterval(0.35f)
                .SetLoops(-1, LoopType::Restart);
        }
        AddText(scene, options, "Label", names[i], {x, 4.72f, 0}, 0.34f, Color(1, 0.93f, 0.7f, 1));
    }

    // This English text stands when there is no localization; otherwise a label added further down
    // replaces it.
    auto* hint = AddText(scene, options, "Hint", "Tap anywhere: sparkles and a click", {0, 3.85f, 0}, 0.38f,
                         Color::White());
    hint->SetOutline(0.04f, ink);

    // Merge rays and sparkles in the middle of the stage, on a timer, over a slowly turning crown of rays.
    GameObject* centre = Place(scene, "Merge Burst", {0, real ? 0.35f : 0.4f, 0});
    {
        GameObject* crown = PlaceSprite(scene, "Ray Crown", content.mergeRays, {}, real ? 5.2f : 0.96f, 1,
                                        &centre->GetTransform());
        crown->GetComponent<SpriteRenderer>()->SetColor(Color(1, 1, 1, real ? 0.7f : 0.35f));
        // Overrides the scale from Fit, so the fallback ring appears at its sprite's own size.
        if (!real) crown->GetTransform().SetLocalScale({1, 1, 1});
        // A full turn in 24 s at linear ease is a steady 15 degrees per second, and as a loop ends
        // a whole turn on, the restart does not show.
        Tweens::LocalRotate(crown->GetTransform(), 360.0f, 24.0f)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
    }
    ParticleSystem::Settings rays;
    // Long beams rooted at the centre that grow and fade.
    rays.lifetime = {1.0f, 1.4f};
    // The speed is close to zero so that the beams stay at the centre, while alignToVelocity turns
    // them along their direction of travel.
    rays.speed = {0.0f, 0.05f};
    rays.startSize = {1.2f, 2.2f};
    rays.endSizeFactor = 1.7f;
    rays.alignToVelocity = true;
    rays.startColor = Color(1, 0.9f, 0.5f, 0.9f);
    // An end alpha of 0 fades the beams out over their lifetime, so they do not vanish abruptly.
    rays.endColor = Color(1, 0.6f, 0.2f, 0);
    rays.bursts = {{0.0f, 12}};
    rays.blend = BlendMode::Additive;
    auto* timedRays = AddBurst(centre, options, drawn.GetSprite("ray"), rays);
    // Replaces the 8 set by AddBurst, which puts the beams behind the platforms and creatures,
    // whose orders start at 2.
    timedRays->SetSortingOrder(1);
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
    // These keep order 8, so they fly in front of the bundle's creatures at 3 and 7 but behind the
    // code-drawn critter at 9. They share the centre object with the rays, and DemoController
    // plays both together.
    auto* timedSparkles = AddBurst(centre, options, drawn.GetSprite("dot"), sparkles);

    BuildStage(scene, options, content);

    // A flier on its route around the stage, with a trail in the flier's own colour.
    GameObject* flier = Place(scene, "Flier", {});
    flier->AddComponent<SpriteRenderer>(content.flier, 12);
    // Fit is called directly instead of PlaceSprite because DemoOrbit sets the flier's position
    // itself.
    const float flierScale = Fit(content.flier, real ? 1.5f : 0.67f);
    flier->GetTransform().SetLocalScale({flierScale, flierScale, 1});
    if (real) {
        // The route spans 4.5 units to each side; with a sprite at most 1.5 long it stays inside
        // the view's half width of 5.4. The lap starts at 122 degrees, in the upper left.
        flier->AddComponent<DemoOrbit>(Vector2{0, 0.3f}, Vector2{4.5f, 2.9f}, 7.0f, 122.0f);
    } else {
        flier->AddComponent<DemoOrbit>(Vector2{0, 0.4f}, Vector2{3.7f, 2.0f}, 5.0f);
    }
    auto* trail = flier->AddComponent<TrailRenderer>();
    // The flier is dereferenced without a test: CodeDrawn sets it to the coin, and a bundle
    // replaces it only with a sprite it really found.
    const Color flierColour = content.flier->AverageColor();
    trail->SetStartColor(flierColour.WithAlpha(0.85f));
    // The tail ends in the same colour at alpha 0, not in black, so it fades without darkening.
    trail->SetEndColor(flierColour.WithAlpha(0.0f));
    trail->SetWidths(real ? 0.4f : 0.45f, 0.05f);
    trail->SetLifetime(0.8f);
    // One below the flier's 12, so the trail runs underneath it but over the stage and its labels.
    trail->SetSortingOrder(11);

    // Texts of several sizes, an outline and wrapping.
    AddPanel(scene, "Text Panel", content.panel, {0, -5.15f, 0}, {9.6f, 4.5f},
             real ? Color(0.2f, 0.25f, 0.55f, 0.9f) : Color(1, 1, 1, 0.92f));
    AddText(scene, options, "Small", "Small text 0.3", {-4.3f, -3.3f, 0}, 0.3f, Color::White())
        ->SetAnchor(TextMesh::Anchor::TopLeft);
    AddText(scene, options, "Medium", "Medium text 0.5", {-4.3f, -3.75f, 0}, 0.5f, Color(0.7f, 0.9f, 1, 1))
        ->SetAnchor(TextMesh::Anchor::TopLeft);
    auto* outlined = AddText(scene, options, "Large", "+1.25M", {-4.3f, -4.45f, 0}, 0.9f, Color(1, 0.85f, 0.2f, 1));
    outlined->SetAnchor(TextMesh::Anchor::TopLeft);
    outlined->SetOutline(0.07f, Color(0.35f, 0.15f, 0, 1));
    if (real) PlaceSprite(scene, "Large Coin", content.coin, {3.55f, -4.95f, 0}, 1.1f, 5);
    auto* wrapped = AddText(scene, options, "Wrapped",
                            "Creatures arrive in loot boxes. Merge two of one level into the next, "
                            "then watch them fly laps and earn money on every lap.",
                            {-4.3f, -5.75f, 0}, 0.36f, Color(0.92f, 0.92f, 1, 1));
    wrapped->SetAnchor(TextMesh::Anchor::TopLeft);
    wrapped->SetAlignment(TextAlignment::Left);
    // Text starts at -4.3, so a width of 8.6 ends at 4.3 and leaves the same half unit of margin
    // on both sides of the 9.6 wide panel.
    wrapped->SetWrapWidth(8.6f);

    if (options.localization) {
        hint->GetGameObject()->AddComponent<DemoLocalizedLabel>(*options.localization, "DemoHint");
        GameObject* toggle = Place(scene, "Language", {5.1f, 9.25f, 0});
        // Created empty; the localized label added below fills it in.
        auto* label = toggle->AddComponent<TextMesh>(options.font, "", 0.32f);
        label->SetAnchor(TextMesh::Anchor::MiddleRight);
        label->SetColor(Color(0.85f, 0.92f, 1, 1));
        label->SetOutline(0.035f, ink);
        label->SetSortingOrder(10);
        toggle->AddComponent<DemoLocalizedLabel>(*options.localization, "DemoLanguage");
        // The text is anchored at its right end, so the collider is shifted left by half its
        // width. It then covers x from 2.7 to 5.1, the area the line occupies.
        toggle->AddComponent<BoxCollider2D>(Vector2{2.4f, 0.5f}, Vector2{-1.2f, 0})->SetSortingOrder(10);
        toggle->AddComponent<DemoLanguageToggle>(*options.localization);
    }

    // The click burst has an object of its own because DemoController moves it to the tap before
    // playing; on a shared object it would drag the other effects along.
    GameObject* clickObject = Place(scene, "Click Burst", {});
    ParticleSystem::Settings stars;
    stars.lifetime = {0.6f, 1.0f};
    stars.speed = {2.0f, 5.0f};
    stars.gravity = {0, -6.0f};
    stars.startSize = {0.3f, 0.6f};
    stars.angularVelocity = {-360, 360};
    stars.bursts = {{0.0f, 16}};
    auto* clickBurst = AddBurst(clickObject, options, drawn.GetSprite("star"), stars);
    // Raised above the flier at 12 and the texts at 10, but still under the ad overlay at 2000.
    clickBurst->SetSortingOrder(20);

    // Both services are needed, since the ad texts are translated. Without this corner nothing
    // here steps or initialises the ads.
    if (options.ads && options.localization) BuildAdCorner(scene, options, content);

    DemoWidgets::Options widgets;
    widgets.font = options.font;
    widgets.localization = options.localization;
    // In the code-drawn look these fields keep the defaults of the widget options.
    if (real) {
        widgets.button = content.button;
        widgets.window = content.frame;
        // Picks a creature from the middle of the list: with six it is index 3, level 24. The
        // index is valid because fromBundle requires at least two creatures.
        widgets.creature = content.creatures[content.creatures.size() / 2].skeleton;
    }
    DemoWidgets::Build(scene, widgets);

    Place(scene, "EventSystem", {})->AddComponent<EventSystem>();
    // Taps anywhere land on this collider behind everything else.
    GameObject* touchArea = Place(scene, "Touch Area", {});
    // The lowest collider order in this file, so buttons and the toggle rank ahead of it where
    // they overlap.
    touchArea->AddComponent<BoxCollider2D>(Vector2{10.8f, 19.2f})->SetSortingOrder(-1000);
    // Built last, as it needs the camera and the three particle systems made above. The timed pair
    // repeats every 2.5 s, and the tap sound is the bundle's clip or the beep.
    touchArea->AddComponent<DemoController>(camera, std::vector<ParticleSystem*>{timedRays, timedSparkles}, clickBurst,
                                            options.sfx, content.tap, 2.5f);
}

}  // namespace app
