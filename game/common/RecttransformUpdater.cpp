/*
 * Compares the object's rectangle with the size kept from the last check and, when it differs,
 * logs the change and runs the callback.
 */
#include "game/common/RecttransformUpdater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace game {

void RecttransformUpdater::CheckDimensions() {
    auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform());
    if (!rect) return;
    const engine::Vector2 size = rect->Size();
    if (_known && size.x == _lastSize.x && size.y == _lastSize.y) return;
    // Stored before the callback runs, so a nested check at the same size returns early.
    _known = true;
    _lastSize = size;
    engine::Log::Info("OnRectTransformDimensionsChange");
    if (dimesionsChanged) dimesionsChanged();
}

}  // namespace game
