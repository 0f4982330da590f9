/*
 * Assembles the board in dependency order: the context with its service table first, then the
 * flight route, the income point placed on that route, the grid, the two drop areas and finally
 * the buy button with its badge. Objects made early are handed by pointer or reference to those
 * made later, and the service table is completed along the way, so moving a step can hand on a
 * null pointer or a point on the wrong curve. The helpers above Build each make one piece and
 * return the component that the rest of the board talks to.
 */
#include "game/board/BoardSceneBuilder.h"

#include <algorithm>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BackgroundCoverFitter.h"
#include "game/board/BezierSpline.h"
#include "game/board/BoardContext.h"
#include "game/board/FlyStarterPlatform.h"
#include "game/board/GridController.h"
#include "game/board/IncomeTextWithImageHandler.h"
#include "game/board/IncomeTriggerHandler.h"
#include "game/board/MainScreenBuyGameItemButtonHandler.h"
#include "game/board/ParkingPlatform.h"
#include "game/board/QueuedLootBoxesBadge.h"
#include "game/board/SplineWalker.h"
#include "game/board/TrashCanHandler.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/core/GlobalConstants.h"
#include "game/visuals/AtlasManager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Layers = GlobalConstants::RenderingLayers;

// The route: a rounded loop around the grid, starting on its left side and
// running clockwise, so that the pass at 0.49 lies just above its right side.
constexpr float RouteHalfWidth = 4.0f;
constexpr float RouteHalfHeight = 5.15f;
// With the half height of 5.15 the route reaches from y = -5.4 up to y = 4.9.
constexpr float RouteCentreY = -0.25f;
// Scales the curve handles. The middle of each quarter lies at (4 + 3k) / 8 of the half width and
// half height: 0.77 for 0.72, against about 0.71 on an ellipse.
constexpr float RouteRoundness = 0.72f;  // 0.55 draws an ellipse; more hugs the board's corners
constexpr Vector3 TrashCanPosition{-3.8f, -7.75f, 0.0f};
// Shares its y with the route's centre, so the area lies level with the route's first point at x =
// -4.
constexpr Vector3 FlyStarterPosition{-4.78f, -0.25f, 0.0f};

GameObject* Child(GameObject& parent, const char* name, Vector3 position) {
    GameObject* object = parent.CreateChild(name);
    object->GetTransform().SetLocalPosition(position);
    return object;
}

// Lays out four cubic quarters, left to top to right to bottom and back to the left. The last
// point repeats the first, which closes the loop.
void BuildRoute(BezierSpline& spline) {
    const float rx = RouteHalfWidth;
    const float ry = RouteHalfHeight;
    const float k = RouteRoundness;
    std::vector<Vector3> points = {{-rx, 0, 0},     {-rx, k * ry, 0},  {-k * rx, ry, 0}, {0, ry, 0},
                                   {k * rx, ry, 0}, {rx, k * ry, 0},   {rx, 0, 0},       {rx, -k * ry, 0},
                                   {k * rx, -ry, 0}, {0, -ry, 0},      {-k * rx, -ry, 0}, {-rx, -k * ry, 0},
                                   {-rx, 0, 0}};
    // Thirteen points make four segments (3 * 4 + 1) and need five joint modes. Change both counts
    // together: SetPoints refuses a mismatch and the spline would keep the default route from its
    // constructor. The handles above already mirror each other at each joint, the closing one
    // included.
    std::vector<BezierControlPointMode> modes(5, BezierControlPointMode::Mirrored);
    spline.SetPoints(std::move(points), std::move(modes), true);
}

// Makes one cell on request; Build wraps it in the callback the grid receives as
// Wiring::Platforms.
ParkingPlatform* MakePlatform(engine::Transform& parent, AtlasManager* atlas) {
    GameObject* cell = parent.GetScene()->CreateGameObject("ParkingPlatform", &parent);
    // The whole cell takes drops, the creature's standing room included.
    cell->AddComponent<engine::BoxCollider2D>(Vector2{1.9f, 1.9f}, Vector2{0.0f, 0.45f})->SetSortingOrder(Layers::Platforms);
    // The sprite sits on a child, so moving or scaling the visuals leaves the drop area unchanged.
    GameObject* visuals = cell->CreateChild("Visuals");
    auto* sprite = visuals->AddComponent<engine::SpriteRenderer>(nullptr, Layers::Platforms);
    return cell->AddComponent<ParkingPlatform>(sprite, atlas);
}

IncomeTextWithImageHandler* MakeFloatingText(GameObject& parent, const std::shared_ptr<engine::Font>& font,
                                             AtlasManager* atlas) {
    GameObject* object = Child(parent, "IncomeText", {-0.9f, 0.55f, 0.0f});
    auto* text = object->AddComponent<engine::TextMesh>(font, "", 0.5f);
    text->SetColor(engine::Color(1.0f, 0.9f, 0.35f, 1.0f));
    text->SetOutline(0.07f, engine::Color(0.35f, 0.16f, 0.0f, 1.0f));
    // Anchored on its right edge, the text grows to the left as amounts get longer, so the coin at
    // x = 0.36 keeps its distance from the last digit.
    text->SetAnchor(engine::TextMesh::Anchor::MiddleRight);
    // Every lap of every flier shows a new amount: drawn from glyphs, not a raster per amount.
    text->SetCounter(true);
    text->SetSortingOrder(Layers::FrontWorldSpaceUiCanvas);
    // A child of the text object, so it travels along when the text is moved.
    GameObject* coin = Child(*object, "Coin", {0.36f, 0.0f, 0.0f});
    coin->AddComponent<engine::SpriteRenderer>(atlas ? atlas->GetSpriteByName("icon_money") : nullptr,
                                               Layers::FrontWorldSpaceUiCanvas);
    coin->GetTransform().SetLocalScale({0.62f, 0.62f, 1.0f});
    return object->AddComponent<IncomeTextWithImageHandler>(text);
}

engine::ParticleSystem* MakeCoinBurst(GameObject& parent, AtlasManager* atlas, engine::Random* random) {
    engine::ParticleSystem::Settings coins;
    coins.lifetime = {0.45f, 0.75f};
    coins.speed = {1.6f, 3.2f};
    coins.direction = 100.0f;
    coins.spread = 140.0f;
    // A coin thrown straight up at the top speed of 3.2 peaks after about 0.46 seconds, some 0.73
    // units up, so the longer-lived coins are seen falling again before they fade out.
    coins.gravity = {0.0f, -7.0f};
    coins.startSize = {0.28f, 0.4f};
    coins.endSizeFactor = 0.6f;
    coins.endColor = engine::Color(1, 1, 1, 0);
    coins.angularVelocity = {-240.0f, 240.0f};
    coins.bursts = {{0.0f, 7}};
    auto* particles = parent.AddComponent<engine::ParticleSystem>(coins);
    if (atlas) particles->SetSprite(atlas->GetSpriteByName("icon_money"));
    particles->SetRandom(random);
    particles->SetSortingOrder(Layers::GameItemsMergeFxFront);
    return particles;
}

// Builds the button's canvas and returns the handler with its parts set, but not yet usable: Build
// still has to call Construct on it.
MainScreenBuyGameItemButtonHandler* BuildBuyButton(engine::Scene& scene, const Theme& theme) {
    GameObject* canvasObject = scene.CreateGameObject<engine::RectTransform>("BoardCanvas");
    canvasObject->AddComponent<engine::CanvasScaler>(Vector2{1080.0f, 1920.0f}, 0.5f);
    canvasObject->AddComponent<engine::Canvas>(engine::Canvas::RenderMode::ScreenSpaceOverlay, 10);

    // The bottom band is 1560..1920: the button fills its middle where a thumb rests.
    GameObject* holder = UiLayout::Place(*canvasObject, "BuyButton", {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 185.0f},
                                         {400.0f, 250.0f});
    engine::Button* button =
        UiLayout::MakeButton(*holder, "Button", theme, UiLayout::ButtonStyle::Green, "", {400.0f, 250.0f});
    // Same size and holder as the real button, so the two cover the same spot; this one starts
    // hidden.
    engine::Button* fake =
        UiLayout::MakeButton(*holder, "ButtonFake", theme, UiLayout::ButtonStyle::Grey, "", {400.0f, 250.0f});
    fake->GetGameObject()->SetActive(false);

    // Created beside the two buttons rather than inside one of them, so the creature and the price
    // do not depend on which button is active.
    GameObject* content = UiLayout::Stretched(*holder, "Content");
    GameObject* creature = UiLayout::Place(*content, "Creature", {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, -26.0f},
                                           {220.0f, 150.0f});
    auto* skeleton = creature->AddComponent<engine::SkeletonGraphic>();
    skeleton->SetScale(1.25f);

    GameObject* priceRow = UiLayout::Place(*content, "Price", {0.5f, 0.0f}, {0.5f, 0.0f}, {22.0f, 18.0f},
                                           {300.0f, 74.0f});
    engine::Text* price = UiLayout::Label(*priceRow, "Label", theme, "", theme.Sizes.Button, theme.Colors.Text,
                                          engine::Text::Anchor::MiddleCenter, true);
    // Centred on the left edge of the price row (22 - 300 / 2 = -128) and at its middle height (18
    // + 74 / 2 = 55). Move the two together.
    GameObject* coin = UiLayout::Place(*content, "Coin", {0.5f, 0.0f}, {0.5f, 0.5f}, {-128.0f, 55.0f}, {62.0f, 62.0f});
    UiLayout::Icon(*coin, theme, "icon_money", theme.Colors.Money);
    // The content lies over the buttons, so its graphics must let taps through. The loop reaches
    // only what exists by now; a graphic added to the content later needs the same setting.
    for (engine::Graphic* graphic : content->GetComponentsInChildren<engine::Graphic>()) graphic->SetRaycastTarget(false);

    // Sits on the holder, so it stays active even when one of the buttons is switched off.
    auto* handler = holder->AddComponent<MainScreenBuyGameItemButtonHandler>();
    handler->PriceText = price;
    handler->SkeletonGraphic = skeleton;
    handler->ThisButton = button;
    handler->ThisButtonFake = fake;
    return handler;
}

// A loot box with the number waiting, on the buy button's upper right corner.
QueuedLootBoxesBadge* BuildQueuedLootBoxesBadge(GameObject& buyButton, const Theme& theme) {
    // Attached to the buy button's holder and not to the plate, which starts inactive; the badge
    // itself stays active while its plate is hidden.
    auto* badge = buyButton.AddComponent<QueuedLootBoxesBadge>();
    GameObject* plate =
        UiLayout::Place(buyButton, "QueuedLootBoxes", {1.0f, 1.0f}, {0.5f, 0.5f}, {-20.0f, -6.0f}, {170.0f, 84.0f});
    // The plate overlaps the button's corner, so its picture, box and count all refuse raycasts
    // and leave the tap to the button.
    UiLayout::Picture(*plate, theme, "progress_bar_bg", theme.Colors.HudPanel)->SetRaycastTarget(false);
    GameObject* box = UiLayout::Box(*plate, "LootBox", 4.0f, 2.0f, 80.0f, 80.0f);
    UiLayout::Icon(*box, theme, "lootbox_tier2", theme.Colors.Money)->SetRaycastTarget(false);
    GameObject* countArea = UiLayout::Box(*plate, "CountArea", 84.0f, 0.0f, 80.0f, 84.0f);
    badge->CountText = UiLayout::Label(*countArea, "Count", theme, "", theme.Sizes.Button, theme.Colors.Text,
                                       engine::Text::Anchor::MiddleCenter, true);
    badge->CountText->SetRaycastTarget(false);
    badge->Plate = plate;
    plate->SetActive(false);
    return badge;
}

}  // namespace

// Needs Player, Configs, Bundles and Random to be set, since they are dereferenced here without a
// check.
BoardSceneHandles BoardSceneBuilder::Build(engine::Scene& scene, const BoardCollaborators& c) {
    BoardSceneHandles handles;
    // Lives until Build returns, so it spans the creation and the wiring of all the objects below.
    engine::Scene::ActivationBatch batch(scene);

    if (!engine::Camera::FindMain(scene)) SceneBasics::AddMainCamera(scene);
    if (!engine::EventSystem::FindIn(scene)) SceneBasics::AddEventSystem(scene);

    GameObject* root = scene.CreateGameObject("Board");
    handles.Root = root;
    auto* context = root->AddComponent<BoardContext>();
    // A reference into the context, not a copy. Resources, Fliers and Grid are still unset here
    // and are filled in below as each object comes into being.
    BoardServices& services = context->Services;
    services.Player = c.Player;
    services.Configs = c.Configs;
    services.Atlas = c.Atlas;
    services.MainScreen = c.MainScreen;
    services.Audio = c.Audio;
    services.Tutorial = c.Tutorial ? c.Tutorial : &context->NoTutorial;
    services.Random = c.Random;
    context->Resources = std::make_unique<ResourcesManager>(*c.Configs, *c.Bundles, c.Settings, *c.Random);
    context->GameItems = std::make_unique<GameItemFactory>(scene, services);
    // Closes a circle: the manager is built first and learns of the factory here, while the
    // factory's services get the manager on the next line. The factory's constructor therefore
    // runs before services.Resources is set.
    context->Resources->SetGameItemFactory(context->GameItems.get());
    services.Resources = context->Resources.get();
    handles.Resources = context->Resources.get();

    GameObject* background = Child(*root, "Background", {});
    auto* backgroundImage = background->AddComponent<engine::SpriteRenderer>(nullptr, Layers::Background);
    // The backgrounds are painted for the whole 10.8 x 19.2 view at 40 px per unit; taller screens grow them.
    background->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    background->AddComponent<BackgroundCoverFitter>(*backgroundImage);

    // The route's points are centred on zero in local space; this object's position moves the
    // whole loop down to RouteCentreY.
    GameObject* routeObject = Child(*root, "FlightRoute", {0.0f, RouteCentreY, 0.0f});
    auto* spline = routeObject->AddComponent<BezierSpline>();
    BuildRoute(*spline);
    handles.MainFlightSpline = spline;
    context->Fliers = std::make_unique<SplineWalkerFactory>(scene, *spline, c.Player);
    services.Fliers = context->Fliers.get();

    GameObject* incomePoint = Child(*root, "IncomePoint", {});
    // Must follow BuildRoute, or the point would be taken from the default curve. GetPoint answers
    // in world space, hence SetPosition and not the local setter.
    incomePoint->GetTransform().SetPosition(spline->GetPoint(SplineWalker::CashOutProgress));
    engine::ParticleSystem* coins = MakeCoinBurst(*incomePoint, c.Atlas, c.Random);
    // The font handed in wins, then the look's title font; with neither, the font stays null.
    std::shared_ptr<engine::Font> font = c.Font ? c.Font : (c.Look ? c.Look->TitleFont() : nullptr);
    AtlasManager* atlas = c.Atlas;
    // Captures the font and the atlas pointer by value because the callback outlives this call.
    // The font is kept alive by its shared pointer; the atlas must outlive the trigger.
    handles.IncomeTrigger = incomePoint->AddComponent<IncomeTriggerHandler>(
        [font, atlas](GameObject& parent) { return MakeFloatingText(parent, font, atlas); }, coins);

    GameObject* gridObject = Child(*root, "Grid", {});
    auto* grid = gridObject->AddComponent<GridController>(services);
    // The offset and the background renderer are set before Construct and UpdateBackgroundSkin
    // run, so both calls find them in place.
    grid->GridOffsetY = GridOffsetY;
    grid->BackgroundImage = backgroundImage;
    services.Grid = grid;
    handles.Grid = grid;
    GridController::Wiring wiring;
    wiring.Platforms = [atlas](engine::Transform& parent) { return MakePlatform(parent, atlas); };
    wiring.Saves = c.Saves;
    // The income trigger has to exist by now, which is why the route and the income point are
    // built before the grid.
    wiring.IncomeTrigger = handles.IncomeTrigger;
    wiring.Clock = c.Clock;
    wiring.Settings = c.Settings;
    wiring.World = c.World;
    wiring.NewGameItemCollected = c.NewGameItemCollected;
    wiring.ShowLootBoxBonusSplash = c.ShowLootBoxBonusSplash;
    wiring.SaveFolder = c.SaveFolder;
    wiring.FileSystem = c.FileSystem;
    grid->Construct(std::move(wiring));
    grid->UpdateBackgroundSkin();

    GameObject* flyStarter = Child(*root, "FlyStarter", FlyStarterPosition);
    // The 3.2 x 1.2 collider shrinks to 2.72 x 1.02 and the quarter turn stands it upright. It
    // then spans x = -5.29 to -4.27, between the view's left edge at -5.4 and the route's leftmost
    // point at -4.
    flyStarter->GetTransform().SetLocalRotation(90.0f);
    flyStarter->GetTransform().SetLocalScale({0.85f, 0.85f, 1.0f});
    flyStarter->AddComponent<engine::SpriteRenderer>(atlas ? atlas->GetSpriteByName("fly_starter_area") : nullptr,
                                                     Layers::Platforms);
    flyStarter->AddComponent<engine::BoxCollider2D>(Vector2{3.2f, 1.2f})->SetSortingOrder(Layers::Platforms);
    handles.FlyStarter = flyStarter->AddComponent<FlyStarterPlatform>();

    GameObject* trash = Child(*root, "TrashCan", TrashCanPosition);
    // Scales the collider too, to 1.875 x 2 units. It spans y = -8.75 to -6.75, inside the bottom
    // band that starts at y = -6, and ends left of the buy button.
    trash->GetTransform().SetLocalScale({1.25f, 1.25f, 1.0f});
    trash->AddComponent<engine::SpriteRenderer>(atlas ? atlas->GetSpriteByName("trash_can") : nullptr, Layers::Platforms);
    trash->AddComponent<engine::BoxCollider2D>(Vector2{1.5f, 1.6f})->SetSortingOrder(Layers::Platforms);
    handles.TrashCan = trash->AddComponent<TrashCanHandler>();

    // Used only when no look was handed in. It is a local, so the two builders below must not keep
    // a reference to it.
    const Theme fallbackTheme = Theme::Make(atlas ? atlas->GetAtlasByTag(AtlasManager::MainAtlasTag) : nullptr, font, font, nullptr);
    handles.BuyButton = BuildBuyButton(scene, c.Look ? *c.Look : fallbackTheme);
    // The real button, not the grey one that shares its place.
    handles.BuyGameItemButton = handles.BuyButton->ThisButton;
    handles.BuyButton->Construct(*c.Player, *context->Resources, c.IsGameLoaded);
    handles.QueuedLootBoxes =
        BuildQueuedLootBoxesBadge(*handles.BuyButton->GetGameObject(), c.Look ? *c.Look : fallbackTheme);
    // The grid is fully constructed by now, and the badge's parts were set by its builder.
    handles.QueuedLootBoxes->Construct(*grid);
    return handles;
}

}  // namespace game
