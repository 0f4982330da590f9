/*
 * Lays out the world map window with its four islands, and the button that opens it. The window
 * has to be built first, because building the button stores the button and its badge in the
 * window's handler. Only objects and pointers are made here: no tap is connected until
 * MapWindowHandler::Construct reads those pointers, so it must run after both builds. The look
 * comes from the theme in the inputs, which must be set.
 */
#include "game/startup/MapWindowBuilder.h"

#include "game/core/GlobalConstants.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/startup/MapButtonHandler.h"
#include "game/startup/MapWindowAttentionHandler.h"
#include "game/startup/MapWindowHandler.h"

namespace game {

namespace {

constexpr engine::Vector2 Centre{0.5f, 0.5f};
constexpr engine::Vector2 WindowSize{980.0f, 1560.0f};

// A row's index is also its slot in MapButtonHandlers, and the handler ties slots to worlds by
// number. Reordering the rows would put one world's tap and lock state on another island's
// picture.
struct IslandLook {
    const char* name;
    const char* sprite;
    const char* term;
    engine::Vector2 position;  // from the frame's centre
    const char* unlockTerm;    // what opens the island, with the level as LEVEL; empty: never locked here
};

// Top to bottom in a gentle zigzag, the way the worlds open one after another.
constexpr IslandLook Islands[4] = {
    {"Dragons", "map_island_dragons", "Map_Dragons", {-180, 360}, ""},
    {"Monsters", "map_island_monsters", "Map_Monsters", {190, 50}, "Map_UnlockMonsters"},
    {"BabyDragons", "map_island_babydragons", "Map_BabyDragons", {-180, -260}, "Map_UnlockBabyDragons"},
    {"Event", "map_island_event", "Map_Event", {190, -560}, ""},
};

MapButtonHandler* BuildIsland(engine::GameObject& frame, const IslandLook& island, const MapWindowBuilder::Inputs& in) {
    const Theme& theme = *in.theme;
    engine::GameObject* root =
        UiLayout::Place(frame, std::string("Island ") + island.name, Centre, Centre, island.position, {440, 330});
    auto* handler = root->AddComponent<MapButtonHandler>();
    if (in.random) handler->Construct(*in.random);

    // The lock and the marker hang on this image, so they move with it when it floats; the caption
    // hangs on the root and stays still.
    engine::GameObject* image = UiLayout::Place(*root, "Image", Centre, Centre, {0, 30}, {400, 260});
    UiLayout::Icon(*image, theme, island.sprite, theme.Colors.WindowRim)->SetRaycastTarget(true);
    handler->MainButton = image->AddComponent<engine::Button>();
    handler->MainButton->SetPunchScale(theme.Space.ButtonPunch);
    handler->MainImageToAnimate = &image->GetTransform();

    engine::GameObject* caption = UiLayout::Place(*root, "Caption", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 0}, {440, 70});
    auto* label = UiLayout::Label(*caption, "Name", theme, island.term, theme.Sizes.Body, theme.Colors.TextDark,
                                  engine::Text::Anchor::MiddleCenter, true);
    UiLayout::Localize(*label, theme, island.term);

    handler->LockedStateObject = UiLayout::Place(*image, "Lock", Centre, Centre, {0, 0}, {120, 140});
    UiLayout::Icon(*handler->LockedStateObject, theme, "map_lock", theme.Colors.ButtonGrey);
    // The test reads the first character, so an island without a hint needs an empty string, not a
    // null pointer.
    if (*island.unlockTerm) {
        // Under the lock, shown with it: a locked island says what opens it.
        engine::GameObject* hint = UiLayout::Place(*handler->LockedStateObject, "UnlockHint", {0.5f, 0.0f},
                                                   {0.5f, 1.0f}, {0, -6}, {430, 64});
        UiLayout::Picture(*hint, theme, "progress_bar_bg", theme.Colors.HudPanel)->SetRaycastTarget(false);
        engine::Text* text = UiLayout::Label(*hint, "Text", theme, "", theme.Sizes.Caption, theme.Colors.Text,
                                             engine::Text::Anchor::MiddleCenter, true);
        // LEVEL is filled from the same constant that MapWindowHandler::Init compares against, so
        // the hint and the rule stay in step.
        handler->UnlockHint = UiLayout::Localize(
            *text, theme, island.unlockTerm,
            {{"LEVEL", std::to_string(GlobalConstants::WorldUnlockGameItemLevel)}});
    }

    handler->LocationMarker = UiLayout::Place(*image, "Marker", {0.5f, 1.0f}, {0.5f, 0.0f}, {0, -30}, {100, 130});
    // The bob moves the pin inside the marker, so it adds to the float inherited from the image
    // and leaves the marker's own placement alone.
    engine::GameObject* pin = UiLayout::Place(*handler->LocationMarker, "Pin", Centre, Centre, {0, 0}, {100, 130});
    UiLayout::Icon(*pin, theme, "map_marker", theme.Colors.ButtonRed);
    handler->LocationMarkerToAnimate = &pin->GetTransform();
    return handler;
}

}  // namespace

MapWindowHandler* MapWindowBuilder::BuildWindow(engine::GameObject& popups, const Inputs& inputs) {
    const UiLayout::Window window = UiLayout::MakeWindow(popups, "MapWindow", *inputs.theme, WindowSize, "Window_Map");
    auto* map = window.Root->AddComponent<MapWindowHandler>();
    map->CloseButton = window.Close;
    for (std::size_t i = 0; i < 4; ++i) map->MapButtonHandlers[i] = BuildIsland(*window.Frame, Islands[i], inputs);
    // The window starts closed; the islands get their states on each opening, not here.
    window.Root->SetActive(false);
    return map;
}

MapWindowBuilder::MapButton MapWindowBuilder::BuildMapButton(engine::GameObject& canvas, MapWindowHandler& map,
                                                             const Inputs& inputs) {
    const Theme& theme = *inputs.theme;
    const float side = theme.Layout.SideButton;
    // Under the head-up display on the left edge; the side menu mirrors it on the right.
    engine::GameObject* button = UiLayout::Place(canvas, "MapButton", {0.0f, 1.0f}, {0.0f, 1.0f},
                                                 {theme.Space.Gap, -(theme.Layout.HudHeight + theme.Space.Gap)},
                                                 {side, side});
    UiLayout::Picture(*button, theme, "button_round", theme.Colors.ButtonBlue);
    map.OpenButton = button->AddComponent<engine::Button>();
    map.OpenButton->SetPunchScale(theme.Space.ButtonPunch);
    engine::GameObject* icon = UiLayout::Place(*button, "Icon", Centre, Centre, {0, 4}, {side * 0.8f, side * 0.66f});
    UiLayout::Icon(*icon, theme, inputs.buttonIsland, theme.Colors.ButtonGreen);
    // The badge is centred just inside the button's top right corner: with a side of 100 its
    // centre lies 12 units in from both edges, and being 54 wide it reaches 15 units past them.
    engine::GameObject* badge =
        UiLayout::Place(*button, "Attention", {1.0f, 1.0f}, Centre, {-side * 0.12f, -side * 0.12f}, {54, 54});
    UiLayout::Icon(*badge, theme, "badge_attention", theme.Colors.Warning);
    // The badge can be hidden by two routes: the map uses this pointer on its first opening, and
    // the returned component acts when the player state records an earlier one.
    map._attentionGO = badge;
    return {button, badge->AddComponent<MapWindowAttentionHandler>()};
}

}  // namespace game
