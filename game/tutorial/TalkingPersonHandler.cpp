/*
 * Opens and closes the speech bubble by switching its whole object on and off, so the object's
 * active state doubles as the open flag. OpenDialog sets the line and starts the pop-in; a tap
 * undoes both.
 */
#include "game/tutorial/TalkingPersonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
const std::string NoTerm;
constexpr float PopInSeconds = 0.3f;
}  // namespace

void TalkingPersonHandler::OpenDialog(const std::string& term) {
    GetGameObject()->SetActive(true);
    if (MainTextLocalize) MainTextLocalize->SetTerm(term);
    if (PopInRoot) {
        // A dialog reopened mid-animation must not leave two tweens driving one scale.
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
    // Raised last, so a listener that opens the next line is not hidden again by this close.
    OnTalkingPersonClosed.Raise();
}

bool TalkingPersonHandler::IsOpen() const { return GetGameObject()->ActiveInHierarchy(); }

const std::string& TalkingPersonHandler::CurrentTerm() const {
    return MainTextLocalize ? MainTextLocalize->Term() : NoTerm;
}

}  // namespace game
