/*
 * Runs an endless fade out, pause and fade in on one image. With the default durations a cycle
 * takes 1 + 1 + 1 = 3 seconds.
 */
#include "game/ui/ImageAlphaAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

void ImageAlphaAnimation::Start() {
    engine::Image* image = TargetImage ? TargetImage : GetGameObject()->GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Error("Не установлен компонент Image.");
        return;
    }
    auto fade = [image](float alpha, float seconds) {
        return engine::Tweens::Fade(*image->GetGameObject(), [image] { return image->Alpha(); },
                                    [image](float a) { image->SetAlpha(a); }, alpha, seconds);
    };
    _sequence = engine::Tweens::NewSequence(*GetGameObject());
    _sequence.Append(fade(0.0f, animationDuration)).AppendInterval(pauseDuration).Append(fade(1.0f, animationDuration));
    // Each round ends at alpha 1, where the next fade starts, so the loop shows no jump.
    _sequence.SetLoops(-1);
}

}  // namespace game
