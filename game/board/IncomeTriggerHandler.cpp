#include "game/board/IncomeTriggerHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/board/IncomeTextWithImageHandler.h"

namespace game {

namespace {
// Texts exactly a line apart do not touch.
constexpr float Slack = 1e-3f;
}  // namespace

IncomeTextWithImageHandler* IncomeTriggerHandler::TakeText() {
    while (!_idle.empty()) {
        IncomeTextWithImageHandler* text = _idle.front();
        _idle.pop_front();
        // A text destroyed behind the pool's back is skipped, not reused.
        for (const auto& ref : _created) {
            if (ref.Get() == text) return text;
        }
    }
    if (!_textTemplate) return nullptr;
    IncomeTextWithImageHandler* text = _textTemplate(*GetGameObject());
    if (!text) return nullptr;
    _created.emplace_back(text);
    // The subscription also keeps the text alive for reuse: with no subscriber it would destroy
    // itself at the end of its lifetime.
    _returns.push_back(text->OnFinished.Subscribe([this](IncomeTextWithImageHandler& done) { _idle.push_back(&done); }));
    return text;
}

float IncomeTriggerHandler::FreeHeight() const {
    // Climb over every running text that the candidate place would touch. Each step goes up by
    // more than the slack (a text exactly one line away does not touch), so it ends.
    float height = 0.0f;
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& ref : _created) {
            const IncomeTextWithImageHandler* other = ref.Get();
            if (!other || !other->IsRunning()) continue;
            const float y = other->HeightOverStart();
            if (std::abs(y - height) < StackSpacing - Slack) {
                height = y + StackSpacing;
                moved = true;
            }
        }
    }
    return height;
}

void IncomeTriggerHandler::TriggerIncomeFx(const std::string& text) {
    if (_particles) _particles->Restart();
    const float raise = FreeHeight();
    if (raise >= MaxStackedLines * StackSpacing - Slack) return;
    if (IncomeTextWithImageHandler* floating = TakeText()) {
        floating->SetText("+" + text);
        floating->StartAnimation(raise);
    }
}

}  // namespace game
