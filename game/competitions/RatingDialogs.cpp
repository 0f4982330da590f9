/*
 * Picks a random localization term for the bubble's kind and pops the bubble in: Show leaves it at
 * a hundredth of its size, and Update grows it back. The x scale is the only animation state they
 * share.
 */
#include "game/competitions/RatingDialogs.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/LocalizedText.h"

namespace game {

std::string RatingDialogs::GetTerm(DialogType type, engine::Random& random) {
    switch (type) {
        case DialogType::welcome: return introPrefix + std::to_string(random.Range(0, introCount));
        case DialogType::win: return successPrefix + std::to_string(random.Range(0, successCount));
        case DialogType::comfort: return comfortPrefix + std::to_string(random.Range(0, comfortCount));
    }
    return {};
}

void RatingDialogs::Show() {
    if (!text || !_random) return;
    text->SetTerm(GetTerm(dialogType, *_random));
    // Shown again from a hundredth of its size: its appearing animation grows it back.
    engine::GameObject* bubble = GetGameObject();
    bubble->SetActive(false);
    bubble->GetTransform().SetLocalScale({0.01f, 0.01f, 1.0f});
    bubble->SetActive(true);
}

void RatingDialogs::Update() {
    engine::Transform& transform = GetGameObject()->GetTransform();
    const float scale = transform.LocalScale().x;
    if (scale >= 1.0f) return;
    // Closes a share of the remaining gap: at 1/60 s that is 0.15, so 0.01 becomes about 0.16. The
    // cap keeps a long frame from overshooting 1.
    const float grown = scale + (1.0f - scale) * std::min(1.0f, GetTime().DeltaTime() * 9.0f);
    // The gap only shrinks, so without this snap the early return would come late or never.
    const float next = grown > 0.995f ? 1.0f : grown;
    transform.SetLocalScale({next, next, 1.0f});
}

}  // namespace game
