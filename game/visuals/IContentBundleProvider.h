#pragma once
#include "game/core/GameEnvironment.h"

namespace engine {
class ContentBundle;
}

namespace game {

// The loaded world's content bundle and which world it is. The bundle service of
// the start-up module implements it; tests hand in a bundle they opened.
class IContentBundleProvider {
public:
    virtual ~IContentBundleProvider() = default;
    // Null while no bundle is loaded.
    virtual engine::ContentBundle* GetCurrentBundle() const = 0;
    virtual GameEnvironment GetCurrentGameEnvironment() const = 0;
};

}  // namespace game
