#include "game/startup/MapWindowBuilder.h"

#include <string>

#include "engine/content/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/render/Atlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/startup/MapButtonHandler.h"
#include "game/startup/MapWindowAttentionHandler.h"
#include "game/startup/MapWindowHandler.h"
#include "game/startup/StartupUi.h"

namespace game {

namespace {

std::shared_ptr<engine::Sprite> SpriteOf(const MapWindowBuilder::Inputs& inputs, const char* name) {
    return inputs.atlas ? inputs.atlas->GetSprite(name) : nullptr;
}

std::string Term(const MapWindowBuilder::Inputs& inputs, const char* term) {
    return inputs.localization ? inputs.localization->Translate(term) : std::string(term);
}

struct IslandSpec {
    const char* name;
    const char* sprite;
    const char* term;
    engine::Vector2 position;
};

// Top to bottom in a gentle zigzag, the way the worlds open one after another.
constexpr IslandSpec kIslands[4] = {
    {"Dragons", "map_island_dragons", "Map_Dragons", {-190, 430}},
    {"Monsters", "map_island_monsters", "Map_Monsters", {200, 110}},
    {"BabyDragons", "map_island_babydragons", "Map_BabyDragons", {-190, -210}},
    {"Event", "map_island_event", "Map_Event", {200, -530}},
};

MapButtonHandler* BuildIsland(engine::GameObject& frame, const IslandSpec& spec, const MapWindowBuilder::Inputs& inputs) {
    engine::GameObject* root = StartupUi::Rect(frame, std::string("Island ") + spec.name, {0.5f, 0.5f}, spec.position,
                                               {420, 330});
    auto* handler = root->AddComponent<MapButtonHandler>();
    if (inputs.random) handler->Construct(*inputs.random);

    engine::GameObject* image = StartupUi::Rect(*root, "Image", {0.5f, 0.5f}, {0, 20}, {400, 270});
    StartupUi::AddImage(*image, SpriteOf(inputs, spec.sprite), engine::Color::White(), true);
    handler->MainButton = image->AddComponent<engine::Button>();
    handler->MainButton->SetPunchScale(0.08f);
    handler->MainImageToAnimate = &image->GetTransform();

    auto* label = StartupUi::AddText(*StartupUi::Rect(*root, "Name", {0.5f, 0.0f}, {0, 10}, {420, 64}), inputs.font,
                                     Term(inputs, spec.term), 46.0f, StartupUi::kTextLight, 4.0f);
    label->SetBestFit(true, 24.0f, 46.0f);

    handler->LockedStateObject = StartupUi::Rect(*image, "Lock", {0.5f, 0.5f}, {0, 0}, {120, 140});
    StartupUi::AddImage(*handler->LockedStateObject, SpriteOf(inputs, "map_lock"), engine::Color::White(), true);

    handler->LocationMarker = StartupUi::Rect(*image, "Marker", {0.5f, 1.0f}, {0, 40}, {100, 130});
    engine::GameObject* pin = StartupUi::Rect(*handler->LocationMarker, "Pin", {0.5f, 0.5f}, {0, 0}, {100, 130});
    StartupUi::AddImage(*pin, SpriteOf(inputs, "map_marker"), engine::Color::White(), true);
    handler->LocationMarkerToAnimate = &pin->GetTransform();
    return handler;
}

}  // namespace

MapWindowHandler* MapWindowBuilder::BuildWindow(engine::GameObject& popupCanvas, const Inputs& inputs) {
    engine::GameObject* root = StartupUi::Stretch(popupCanvas, "MapWindow");
    auto* map = root->AddComponent<MapWindowHandler>();
    engine::GameObject* window = StartupUi::Stretch(*root, "Content");
    map->Window = window;
    // The shade takes every tap that misses the frame, so nothing under the map reacts.
    StartupUi::AddImage(*StartupUi::Stretch(*window, "Shade"), nullptr, StartupUi::kShade);

    engine::GameObject* frame = StartupUi::Rect(*window, "Frame", {0.5f, 0.5f}, {0, -20}, {1000, 1560});
    StartupUi::AddImage(*frame, SpriteOf(inputs, "window_frame"), engine::Color::White());
    auto* title = StartupUi::AddText(*StartupUi::Rect(*frame, "Title", {0.5f, 1.0f}, {0, -85}, {800, 100}), inputs.font,
                                     Term(inputs, "Window_Map"), 66.0f, StartupUi::kTextDark);
    title->SetBestFit(true, 30.0f, 66.0f);

    engine::GameObject* close = StartupUi::Rect(*frame, "Close", {1.0f, 1.0f}, {-70, -70}, {110, 110});
    StartupUi::AddImage(*close, SpriteOf(inputs, "button_close"), {0.85f, 0.3f, 0.3f, 1.0f}, true);
    map->CloseButton = close->AddComponent<engine::Button>();

    for (int i = 0; i < 4; ++i) map->MapButtonHandlers[static_cast<std::size_t>(i)] = BuildIsland(*frame, kIslands[i], inputs);
    window->SetActive(false);
    return map;
}

engine::GameObject* MapWindowBuilder::BuildMapButton(engine::GameObject& canvas, MapWindowHandler& map,
                                                     const Inputs& inputs) {
    engine::GameObject* button = StartupUi::Rect(canvas, "MapButton", {0.0f, 1.0f}, {110, -450}, {170, 170});
    StartupUi::AddImage(*button, SpriteOf(inputs, "button_round"), {0.35f, 0.62f, 0.95f, 1.0f}, true);
    map.OpenButton = button->AddComponent<engine::Button>();
    map.OpenButton->SetPunchScale(0.1f);
    engine::GameObject* icon = StartupUi::Rect(*button, "Icon", {0.5f, 0.5f}, {0, 4}, {130, 110});
    StartupUi::AddImage(*icon, SpriteOf(inputs, inputs.buttonIsland), engine::Color::White(), true)
        ->SetRaycastTarget(false);
    engine::GameObject* badge = StartupUi::Rect(*button, "Attention", {1.0f, 1.0f}, {-20, -20}, {60, 60});
    StartupUi::AddImage(*badge, SpriteOf(inputs, "badge_attention"), {0.95f, 0.25f, 0.2f, 1.0f}, true)
        ->SetRaycastTarget(false);
    badge->AddComponent<MapWindowAttentionHandler>();
    map._attentionGO = badge;
    return button;
}

}  // namespace game
