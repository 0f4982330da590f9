#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "game/persistence/IInfoMessagePresenter.h"
#include "game/ui/GameWindow.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

struct Theme;

// A message with an OK button; most often the default "no video available"
// message that every rewarded-video caller shows when a video fails.
class InfoMessageWindowHandler : public GameWindow, public IInfoMessagePresenter {
public:
    static InfoMessageWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    void ShowDefaultNoAdsMessage();
    // An empty message shows the default one.
    void ShowMessage(const std::string& message);
    void ShowInfoMessage(std::string_view message) override { ShowMessage(std::string(message)); }
    // Closing a window that is not shown does nothing: the message may have been tapped away already.
    void CloseWindow() override;
    // Closes after three seconds of game time.
    void CloseWithDelay();

    std::string WindowName() const override { return "InfoMessageWindowHandler"; }
    const std::string& DefaultText() const { return _defaultText; }

    engine::Text* MessageText = nullptr;

private:
    engine::Routine CloseLater();

    std::string _defaultText;
};

}  // namespace game
