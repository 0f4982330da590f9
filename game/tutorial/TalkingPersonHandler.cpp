/*
 * Shows the tutorial's speech bubble and fits it under the board. Both ways of opening go through
 * Open, which sets the texts, decides whether the tap catcher takes taps, places the bubble and
 * starts the pop-in; closing goes through OnUserClicked, which resets all this and raises
 * OnTalkingPersonClosed. The parts it is given are optional: a missing one skips its own step.
 */
#include "game/tutorial/TalkingPersonHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tutorial/ITutorialBoard.h"
#include "game/tutorial/TutorialCursor.h"

namespace game {

namespace {
// CurrentTerm returns a reference, so the case without a label needs a string that outlives the
// call.
const std::string NoTerm;
constexpr float PopInSeconds = 0.3f;
// Reference units: the air between the lowest cell and the bubble, the hint's line under the
// bubble, and the least the bubble may shrink to (its text shrinks with it) and the screen's edge.
constexpr float CellGap = 16.0f;
constexpr float HintHeight = 60.0f;
constexpr float HintGap = 6.0f;
constexpr float MinBubbleHeight = 220.0f;
constexpr float BottomMargin = 16.0f;
}  // namespace

void TalkingPersonHandler::OpenDialog(const std::string& term) { Open(term, TapToContinueTerm, true); }

// The catcher stops taking raycasts here, so it does not block a tap meant for the target.
void TalkingPersonHandler::OpenDialogOverTarget(const std::string& term, const std::string& hintTerm) {
    Open(term, hintTerm, false);
}

// Takes the same path as a tap, so listeners get the closed event; on a dialog already closed it
// raises nothing.
void TalkingPersonHandler::CloseDialog() {
    if (IsOpen()) OnUserClicked();
}

void TalkingPersonHandler::Open(const std::string& term, const std::string& hintTerm, bool tapCloses) {
    GetGameObject()->SetActive(true);
    if (MainTextLocalize) MainTextLocalize->SetTerm(term);
    if (TapHintLocalize) TapHintLocalize->SetTerm(hintTerm);
    if (TapCatcher) TapCatcher->SetRaycastTarget(tapCloses);
    FitBelowTheBoard();
    if (PopInRoot) {
        // A dialog opened during the previous pop-in drops that tween, so two never drive the same
        // scale.
        _popIn.Kill();
        PopInRoot->SetLocalScale({0.6f, 0.6f, 1.0f});
        _popIn = engine::Tweens::Scale(*PopInRoot, 1.0f, PopInSeconds).SetEase(engine::Ease::OutBack);
    }
}

void TalkingPersonHandler::OnUserClicked() {
    if (MainTextLocalize) MainTextLocalize->SetTerm({});
    if (Text) Text->SetText({});
    _popIn.Kill();
    if (PopInRoot) PopInRoot->SetLocalScale({1.0f, 1.0f, 1.0f});
    GetGameObject()->SetActive(false);
    // Raised last: a listener that opens the next dialog from here is not hidden again by the
    // lines above.
    OnTalkingPersonClosed.Raise();
}

std::optional<float> TalkingPersonHandler::LowestCellBottom() const {
    if (!Board) return std::nullopt;
    const engine::Canvas* canvas = engine::Canvas::Of(GetGameObject());
    const engine::Scene* scene = GetScene();
    if (!canvas || !scene) return std::nullopt;
    const engine::Canvas& root = canvas->RootCanvas();
    // A scale of zero would break the division below, so 1 stands in for it.
    const float scale = root.ScaleFactor() > 0.0f ? root.ScaleFactor() : 1.0f;
    const float screenHeight = static_cast<float>(root.ScreenSize().height);
    std::optional<float> lowest;
    for (const TutorialBoardCell& cell : Board->ParkingPlatforms()) {
        // Both corners are projected and the larger y is the lower edge. On a 1920-pixel screen at
        // scale 2, y = 1500 gives (1920 - 1500) / 2 = 210 units. A cell with a corner that cannot
        // be projected is skipped.
        const auto a = TutorialCursor::ScreenPointOfWorld(*scene, cell.Bounds.Min());
        const auto b = TutorialCursor::ScreenPointOfWorld(*scene, cell.Bounds.Max());
        if (!a || !b) continue;
        // Screen points run down; the layer's units run up from the bottom edge.
        const float bottom = (screenHeight - std::max(a->y, b->y)) / scale;
        lowest = lowest ? std::min(*lowest, bottom) : bottom;
    }
    // Empty when no cell could be measured; the bubble then keeps its configured top.
    return lowest;
}

void TalkingPersonHandler::FitBelowTheBoard() {
    if (!Bubble) return;
    float top = BubbleMax.y;
    if (const auto lowest = LowestCellBottom()) top = std::min(top, *lowest - CellGap);
    const float room = top - HintHeight - HintGap - BottomMargin;
    // With the lowest cell at 400, top is 384 and room 302, so a bubble designed 350 high shrinks
    // to 302 and starts at 82, its hint at 16. With the cell at 250, room is 152 but the height
    // stays 220; bottom is held at 82, and the bubble reaches 302, over the cell.
    const float height = std::max(MinBubbleHeight, std::min(BubbleMax.y - BubbleMin.y, room));
    const float width = BubbleMax.x - BubbleMin.x;
    const float bottom = std::max(BottomMargin + HintHeight + HintGap, top - height);
    Bubble->SetSizeDelta({width, height});
    Bubble->SetAnchoredPosition({BubbleMin.x, bottom});
    if (TapHint) {
        TapHint->SetSizeDelta({width - 20.0f, HintHeight});
        TapHint->SetAnchoredPosition({BubbleMin.x, bottom - HintGap - HintHeight});
    }
}

bool TalkingPersonHandler::IsOpen() const { return GetGameObject()->ActiveInHierarchy(); }

// Read back from the catcher's flag that Open sets; without a catcher the answer is true.
bool TalkingPersonHandler::TapAnywhereCloses() const { return !TapCatcher || TapCatcher->RaycastTarget(); }

const std::string& TalkingPersonHandler::CurrentTerm() const {
    return MainTextLocalize ? MainTextLocalize->Term() : NoTerm;
}

}  // namespace game
