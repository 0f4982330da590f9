#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"
#include "game/ui/ITalkingPerson.h"

namespace engine {
class Graphic;
class LocalizedText;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ITutorialBoard;

// The talking character's speech bubble: shows one localized line until the
// player taps (anywhere on its layer: a guide that waits for a tap on a small
// bubble feels stuck), then hides and raises OnTalkingPersonClosed. The
// tutorial's talking steps and a few windows open it; a new OpenDialog
// replaces the line. Its object is the whole layer, hidden while closed.
class TalkingPersonHandler : public engine::Component, public ITalkingPerson {
public:
    void OpenDialog(const std::string& term) override;
    void OpenDialogOverTarget(const std::string& term, const std::string& hintTerm) override;
    void CloseDialog() override;
    // The bubble's tap.
    void OnUserClicked();
    bool IsOpen() const override;
    // False for a line over a target: the target takes the tap that goes on.
    bool TapAnywhereCloses() const;
    engine::Event<>& OnClosed() override { return OnTalkingPersonClosed; }
    // Ties a subscription of the bubble's own widgets to the bubble's life.
    void Keep(engine::Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }
    const std::string& CurrentTerm() const;

    engine::Event<> OnTalkingPersonClosed;

    engine::Text* Text = nullptr;
    engine::LocalizedText* MainTextLocalize = nullptr;
    // The character and bubble pop in from here when the dialog opens.
    engine::Transform* PopInRoot = nullptr;
    // The bubble and its "Tap to continue" line under it (bottom-left anchored, reference units).
    engine::RectTransform* Bubble = nullptr;
    engine::RectTransform* TapHint = nullptr;
    engine::LocalizedText* TapHintLocalize = nullptr;
    // The layer's shade that takes a tap anywhere; a line over a target lets touches through it.
    engine::Graphic* TapCatcher = nullptr;
    static constexpr const char* TapToContinueTerm = "TalkingPersonTapToContinue";
    // The bubble's place when nothing is in its way.
    engine::Vector2 BubbleMin{};
    engine::Vector2 BubbleMax{};
    // The board whose cells stay in view: the bubble and the hint keep below its lowest cell, so
    // a line about the creatures never hides them. None: the bubble keeps its own place.
    const ITutorialBoard* Board = nullptr;

    // Places the bubble and the hint for the board as it is now (the open dialog does it every frame).
    void FitBelowTheBoard();

protected:
    void LateUpdate() override { FitBelowTheBoard(); }

private:
    // The bottom edge of the lowest cell in the layer's units (y up), when the board shows one.
    std::optional<float> LowestCellBottom() const;
    void Open(const std::string& term, const std::string& hintTerm, bool tapCloses);

    engine::Tween _popIn;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
