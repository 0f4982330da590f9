#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class IncomeTextWithImageHandler;

// The income point on the flight route: every payment shows a floating
// "+amount" and a burst of coins. Texts are pooled; the idle one that finished
// first is reused first, and the pool grows only while payments overlap.
// Payments a few frames apart would print over each other: a new text starts
// one line above any running text still within a line of its place. Many
// fliers paying together stacked a column of texts that hid the cells beside
// the point and slid under the head-up display; the stack keeps to a few
// lines, and a payment finding them all taken shows its coins only (the
// money counter still counts it).
class IncomeTriggerHandler : public engine::Component {
public:
    // A line of floating text at its largest (0.5 high, grown to 1.2 times), in the handler's units.
    static constexpr float StackSpacing = 0.6f;
    // How many lines of texts may stand over the income point, the point's own included:
    // a new text starts below MaxStackedLines * StackSpacing or not at all.
    static constexpr int MaxStackedLines = 3;

    // Builds one floating text under `parent` (the handler's object).
    using TextTemplate = std::function<IncomeTextWithImageHandler*(engine::GameObject& parent)>;

    IncomeTriggerHandler(TextTemplate textTemplate, engine::ParticleSystem* particles)
        : _textTemplate(std::move(textTemplate)), _particles(particles) {}

    void TriggerIncomeFx(const std::string& text);

    int PoolSize() const { return static_cast<int>(_idle.size()); }
    int CreatedTextsCount() const { return static_cast<int>(_created.size()); }
    const std::vector<engine::Ref<IncomeTextWithImageHandler>>& CreatedTexts() const { return _created; }

private:
    IncomeTextWithImageHandler* TakeText();
    float FreeHeight() const;

    TextTemplate _textTemplate;
    engine::ParticleSystem* _particles;
    std::deque<IncomeTextWithImageHandler*> _idle;
    std::vector<engine::Ref<IncomeTextWithImageHandler>> _created;
    std::vector<engine::Subscription> _returns;
};

}  // namespace game
