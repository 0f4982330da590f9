#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"
#include "game/ui/ITalkingPerson.h"

namespace engine {
class LocalizedText;
class Text;
}  // namespace engine

namespace game {

// The talking character's speech bubble: shows one localized line until the
// player taps (anywhere on its layer: a guide that waits for a tap on a small
// bubble feels stuck), then hides and raises OnTalkingPersonClosed. The
// tutorial's talking steps and a few windows open it; a new OpenDialog
// replaces the line. Its object is the whole layer, hidden while closed.
class TalkingPersonHandler : public engine::Component, public ITalkingPerson {
public:
    void OpenDialog(const std::string& term) override;
    // The bubble's tap.
    void OnUserClicked();
    bool IsOpen() const override;
    engine::Event<>& OnClosed() override { return OnTalkingPersonClosed; }
    // Ties a subscription of the bubble's own widgets to the bubble's life.
    void Keep(engine::Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }
    const std::string& CurrentTerm() const;

    engine::Event<> OnTalkingPersonClosed;

    engine::Text* Text = nullptr;
    engine::LocalizedText* MainTextLocalize = nullptr;
    // The character and bubble pop in from here when the dialog opens.
    engine::Transform* PopInRoot = nullptr;

private:
    engine::Tween _popIn;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
