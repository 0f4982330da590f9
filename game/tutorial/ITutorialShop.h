#pragma once
#include <string>

#include "game/tutorial/ITutorialWindow.h"

namespace engine {
class Toggle;
template <class... Args>
class Event;
}  // namespace engine

namespace game {

// The shop as the guide's last steps drive it: its second (upgrades) tab, the
// buy button of the first upgrade the player can buy next, and the event
// raised whenever the upgrade rows are built again.
class ITutorialShop : public ITutorialWindow {
public:
    virtual engine::Toggle* OthersTab() = 0;
    // The buy button of the first upgrade row in its default state (the next
    // to buy); null when every row is owned or locked, or none is built yet.
    virtual engine::Button* FirstDefaultUpgradeBuyButton() = 0;
    virtual engine::Event<>* ShopItemsInitialized() = 0;
    // The shop's name for the log.
    virtual std::string ShopName() const = 0;
};

}  // namespace game
