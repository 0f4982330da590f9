/*
 * Remembers the name of the sprite its object starts with and later swaps in the main atlas's
 * sprite of that name. Start records the name and launches a routine that waits for the registry,
 * then updates at once if it is inited or subscribes for the next AtlasesUpdated.
 */
#include "game/visuals/ImageAtlasReferenceUpdater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/visuals/AtlasManager.h"

namespace game {

void ImageAtlasReferenceUpdater::Start() {
    const auto* renderer = GetComponent<engine::SpriteRenderer>();
    const auto* image = GetComponent<engine::Image>();
    // The name must be read before the first swap, since it is the only link to the atlas. A
    // renderer's sprite takes precedence over an image's.
    if (renderer && renderer->GetSprite()) {
        _spriteName = renderer->GetSprite()->Name();
    } else if (image && image->GetSprite()) {
        _spriteName = image->GetSprite()->Name();
    } else {
        engine::Log::Error("ImageAtlasReferenceUpdater on " + Name() + " has neither a sprite nor an image.");
        return;
    }
    StartRoutine(WaitAndUpdate());
}

engine::Routine ImageAtlasReferenceUpdater::WaitAndUpdate() {
    while (!_atlasManager) co_await engine::NextFrame();
    // IsInited means a refresh has already raised the event; subscribing alone would leave the old
    // sprite until another bundle load.
    if (_atlasManager->IsInited()) {
        UpdateSprite();
    } else if (!_atlasesUpdated.Active()) {
        _atlasesUpdated = _atlasManager->AtlasesUpdated.Subscribe([this] { UpdateSprite(); });
    }
}

void ImageAtlasReferenceUpdater::UpdateSprite() {
    auto sprite = _atlasManager->GetSpriteByName(_spriteName);
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSprite(sprite);
    } else if (auto* image = GetComponent<engine::Image>()) {
        image->SetSprite(sprite);
    }
    // Drops the subscription after one update, so later raises no longer reach this component.
    _atlasesUpdated.Reset();
}

void ImageAtlasReferenceUpdater::OnDestroy() { _atlasesUpdated.Reset(); }

}  // namespace game
