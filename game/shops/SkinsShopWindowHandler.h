#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/AdShowResult.h"
#include "game/core/GameEnvironment.h"
#include "game/ui/GameWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LocalizedText;
class ScrollRect;
class Sprite;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class IRewardedVideo;
class ISkinsApplier;
class InfoMessageWindowHandler;
class PlatformSkinPanelHandler;
class PlayerInfoController;
struct Theme;

// The skins shop: the world's platform skins as a list and its backgrounds as
// a carousel with page dots. Owning and choosing a skin is the board's, buying
// one for crystals the economy's; the shop shows and forwards. In the event
// world the board's background follows the event, not the player's choice, so
// the shop offers no backgrounds there.
class SkinsShopWindowHandler : public GameWindow {
public:
    // The main atlas's sprite of a skin, or null.
    using SkinSprites = std::function<std::shared_ptr<engine::Sprite>(std::string_view name)>;

    static constexpr const char* PanelTransformName = "PlatformSkinPanel";
    static constexpr const char* IndicatorName = "Indicator";

    static SkinsShopWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    // video, infoMessage and attentionBadge may be null.
    void Construct(PlayerInfoController& playerInfo, ISkinsApplier& skins, GameEnvironment world, SkinSprites sprites,
                   IRewardedVideo* video, InfoMessageWindowHandler* infoMessage, engine::GameObject* attentionBadge);

    void OpenWindow() override;
    std::string WindowName() const override { return "SkinsShopWindowHandler"; }

    void SelectPlatformSkinClicked(int platformSkinId);
    void BuyPlatformSkinForHardCurrencyClicked(int platformSkinId);
    void BuyPlatformSkinForAdsClicked(int platformSkinId);
    void ChangeBackgroundSkinRight();
    void ChangeBackgroundSkinLeft();
    void OnSelectDisplayedBackgroundSkinClicked();
    void SelectBackgroundSkinClicked();
    void BuyBackgroundSkinForHardCurrencyClicked();
    void SelectPlatformsTab();
    void SelectBackgroundsTab();

    int CurrentBackgroundSkinIndexDisplayed() const { return _currentBackgroundSkinIndexDisplayed; }
    // The row of the list index, or null.
    PlatformSkinPanelHandler* PlatformPanel(int index) const;
    std::vector<engine::Toggle*> Indicators() const;
    bool OffersBackgrounds() const { return _world != GameEnvironment::DragonsEvent; }

    engine::Toggle* PlatformsToggle = nullptr;
    engine::Toggle* BackgroundsToggle = nullptr;
    engine::GameObject* PlatformsPage = nullptr;
    engine::ScrollRect* PlatformsScroll = nullptr;
    engine::GameObject* BackgroundsPage = nullptr;
    engine::Image* BackgroundImage = nullptr;
    engine::Button* BackgroundBuyButton = nullptr;
    engine::Text* BackgroundPriceText = nullptr;
    engine::Button* BackgroundSelectButton = nullptr;
    engine::LocalizedText* BackgroundSelectCaption = nullptr;
    engine::GameObject* IndicatorsGroup = nullptr;

protected:
    bool ShowsMoney() const override { return true; }
    void OnWindowOpening() override;

private:
    void BuildPlatformsList();
    void RefreshBackgroundCarousel();
    void EnsureIndicators(int count);
    void ShowBackgroundIndex(int index);
    void AdViewCallback(AdShowResult result);
    void ShowTab(bool backgrounds);

    PlayerInfoController* _playerInfo = nullptr;
    ISkinsApplier* _skins = nullptr;
    GameEnvironment _world = GameEnvironment::Dragons;
    SkinSprites _sprites;
    IRewardedVideo* _video = nullptr;
    InfoMessageWindowHandler* _infoMessage = nullptr;
    engine::GameObject* _attentionBadge = nullptr;
    const Theme* _theme = nullptr;
    int _currentBackgroundSkinIndexDisplayed = 0;
    int _platformSkinIdTryingToBuyForAds = 1;
    // Set while the carousel switches its dots itself, so that only a touch counts as a choice.
    bool _refreshingIndicators = false;
};

}  // namespace game
