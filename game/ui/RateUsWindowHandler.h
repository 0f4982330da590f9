#pragma once
#include <string>

#include "engine/core/Subscription.h"
#include "game/ui/GameWindow.h"

namespace engine {
class GameObject;
class IUrlOpener;
}  // namespace engine

namespace game {

class PlayerInfoController;
struct Theme;

// The store-page rating window: offered at best creature level 11 and at every
// multiple of 10 above it until the player has rated; Rate opens the store's
// page of this game in the browser and counts as rated.
class RateUsWindowHandler : public GameWindow {
public:
    static RateUsWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    // The page is storePageUrl with the application's identifier as "id"; an address that is
    // not http(s), or an empty identifier, is never opened. urlOpener may be null.
    void Construct(PlayerInfoController& playerInfo, engine::IUrlOpener* urlOpener, std::string storePageUrl,
                   std::string applicationId);

    void LevelChanged(int level);
    void OpenWindow() override;
    void CloseWindow() override;
    void GoToRatingStorePage();
    // The address Rate opens; empty when the settings do not make a web address.
    std::string StorePageAddress() const;

    std::string WindowName() const override { return "RateUsWindowHandler"; }

    engine::GameObject* RateButton = nullptr;
    engine::GameObject* LaterButton = nullptr;

protected:
    void OnDestroy() override { _levelChanged = {}; }

private:
    PlayerInfoController* _playerInfo = nullptr;
    engine::IUrlOpener* _urlOpener = nullptr;
    std::string _storePageUrl;
    std::string _applicationId;
    engine::Subscription _levelChanged;
};

}  // namespace game
