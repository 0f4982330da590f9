/*
 * Shows a payment by taking a finished text from the idle queue, or building one when none is
 * left, and starting it. Each text rejoins the queue through its OnFinished event.
 */
#include "game/board/IncomeTriggerHandler.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/board/IncomeTextWithImageHandler.h"

namespace game {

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

void IncomeTriggerHandler::TriggerIncomeFx(const std::string& text) {
    if (IncomeTextWithImageHandler* floating = TakeText()) {
        floating->SetText("+" + text);
        floating->StartAnimation();
    }
    if (_particles) _particles->Restart();
}

}  // namespace game
