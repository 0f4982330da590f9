#pragma once
#include <array>
#include <string>

#include "game/ui/GameWindow.h"

namespace engine {
class GameObject;
class IUrlOpener;
}  // namespace engine

namespace game {

class AnalyticsManager;
class PlayerInfoController;
struct Theme;

// The publisher's three other games, each a row with its icon, its name and a
// button that opens its store page in the browser. Opening the window takes
// the badge off the side menu's entry until a new best creature brings it back.
class CrossPromoWindowHandler : public GameWindow {
public:
    static constexpr int SiblingGameCount = 3;
    // The keys analytics hears, in row order.
    static constexpr std::array<const char*, SiblingGameCount> AnalyticsKeys{"plimsy", "quibbet", "gorrin"};

    static CrossPromoWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    // storePages: the sibling games' pages in row order (settings); only http(s) addresses are
    // opened, a row without one hides its button. analytics and urlOpener may be null.
    void Construct(PlayerInfoController& playerInfo, AnalyticsManager* analytics, engine::IUrlOpener* urlOpener,
                   std::array<std::string, SiblingGameCount> storePages);

    void OpenWindow() override;
    void CloseWindow() override;
    // The row's Go button: reports the choice and opens the game's page.
    void OpenSiblingGame(int index);

    std::string WindowName() const override { return "CrossPromoWindowHandler"; }

    std::array<engine::GameObject*, SiblingGameCount> GoButtons{};

private:
    PlayerInfoController* _playerInfo = nullptr;
    AnalyticsManager* _analytics = nullptr;
    engine::IUrlOpener* _urlOpener = nullptr;
    std::array<std::string, SiblingGameCount> _storePages;
};

}  // namespace game
