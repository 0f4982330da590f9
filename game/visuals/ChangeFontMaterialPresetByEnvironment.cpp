/*
 * Chooses a font from a list keyed by world and sets it on the text components of its own object.
 * Construct stores the registry and subscribes to its event; Start and every later raise run
 * UpdateMaterial, which asks for the current world afresh.
 */
#include "game/visuals/ChangeFontMaterialPresetByEnvironment.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/visuals/AtlasManager.h"

namespace game {

namespace {
std::string WorldName(GameEnvironment world) {
    switch (world) {
        case GameEnvironment::Dragons: return "Dragons";
        case GameEnvironment::Monsters: return "Monsters";
        case GameEnvironment::BabyDragons: return "BabyDragons";
        case GameEnvironment::DragonsEvent: return "DragonsEvent";
    }
    // A value outside the enum is logged as its number.
    return std::to_string(static_cast<int>(world));
}
}  // namespace

void ChangeFontMaterialPresetByEnvironment::Construct(AtlasManager& atlasManager) {
    _atlasManager = &atlasManager;
    _atlasesUpdated = atlasManager.AtlasesUpdated.Subscribe([this] { UpdateMaterial(); });
}

void ChangeFontMaterialPresetByEnvironment::UpdateMaterial() {
    // Start may come before Construct. Nothing is set then, and the next AtlasesUpdated after
    // Construct does the work.
    if (!_atlasManager) return;
    const GameEnvironment world = _atlasManager->GetCurrentGameEnvironment();
    if (EnvironmentMaterials.empty()) {
        engine::Log::Error("There are no FontMaterial set for Environment(" + WorldName(world) + ") in object (" +
                           Name() + ").");
        return;
    }
    // In the event world the search is for a Dragons entry, so one listed under DragonsEvent can
    // be used only as the first-entry fallback below.
    const GameEnvironment wanted = world == GameEnvironment::DragonsEvent ? GameEnvironment::Dragons : world;
    // The first entry stands in when no world matches, so the list's order matters. The early
    // return above guarantees that it exists.
    const MaterialForEnvironment* chosen = &EnvironmentMaterials.front();
    for (const auto& entry : EnvironmentMaterials) {
        if (entry.Environment == wanted) {
            chosen = &entry;
            break;
        }
    }
    if (auto* text = GetComponent<engine::Text>()) text->SetFont(chosen->Material);
    if (auto* mesh = GetComponent<engine::TextMesh>()) mesh->SetFont(chosen->Material);
}

}  // namespace game
