#pragma once
#include <string_view>

namespace game {

// Shows the player a short message in plain words (the information message
// window of the main screen in the game). The save layer tells the player
// through it when a save cannot be kept.
class IInfoMessagePresenter {
public:
    virtual ~IInfoMessagePresenter() = default;
    virtual void ShowInfoMessage(std::string_view message) = 0;
};

}  // namespace game
