/*
 * Records the names of a particle effect's sprites in sheet order and replaces each with the main
 * atlas's sprite of that name. Start updates at once when the registry is inited, otherwise on the
 * next AtlasesUpdated. Unlike the image form it does not wait for a registry: Construct or the
 * constructor must have supplied one before Start.
 */
#include "game/visuals/ImageAtlasReferenceUpdaterForParticleEmitters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/VelkStaticHelpers.h"
#include "game/visuals/AtlasManager.h"

namespace game {

void ImageAtlasReferenceUpdaterForParticleEmitters::Start() {
    auto* particles = GetComponent<engine::ParticleSystem>();
    if (!particles) {
        engine::Log::Error("ImageAtlasReferenceUpdaterForParticleEmitters on " + Name() + " has no particle effect.");
        return;
    }
    // A null sprite still adds an entry, so index i in the names stays index i in the sheet and
    // the two lengths agree.
    for (const auto& sprite : particles->Sprites()) _spriteNames.push_back(sprite ? sprite->Name() : std::string());
    if (!_atlasManager) {
        engine::Log::Error("ImageAtlasReferenceUpdaterForParticleEmitters on " + Name() + " (" +
                           VelkStaticHelpers::GetPath(*GetTransform()) + ") has no atlas registry: its dependencies "
                           "were not injected.");
        return;
    }
    if (_atlasManager->IsInited()) {
        UpdateSprites();
    } else {
        _atlasesUpdated = _atlasManager->AtlasesUpdated.Subscribe([this] { UpdateSprites(); });
    }
}

void ImageAtlasReferenceUpdaterForParticleEmitters::UpdateSprites() {
    auto* particles = GetComponent<engine::ParticleSystem>();
    // Names are matched to slots by index alone. With 4 names recorded and 5 sprites now in the
    // sheet the pairing is no longer certain, so none is replaced.
    if (particles && particles->Sprites().size() == _spriteNames.size()) {
        for (std::size_t i = 0; i < _spriteNames.size(); ++i)
            particles->Sprites()[i] = _atlasManager->GetSpriteByName(_spriteNames[i]);
    } else {
        engine::Log::Error("The sprite sheet of " + Name() + " changed its length; its sprites are left as they are.");
    }
    // Done on the error path as well: one attempt is made, and later raises are not followed.
    _atlasesUpdated.Reset();
}

void ImageAtlasReferenceUpdaterForParticleEmitters::OnDestroy() { _atlasesUpdated.Reset(); }

}  // namespace game
