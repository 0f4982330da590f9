#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class ConfigsManager;
class PlayerInfoController;

// The flight-slot widget: how many fliers the player's level allows, tinted
// in the colour of the income upgrade. Every open creature flies whatever the
// count, so the board leaves busy at 0; the counters stay for the widget.
class FlyingSlotsHandler : public engine::Component {
public:
    std::vector<engine::Image*> SlotImages;
    engine::Image* FinishImage = nullptr;
    engine::Text* CounterText = nullptr;
    std::shared_ptr<engine::Sprite> FreeSprite;
    std::shared_ptr<engine::Sprite> BusySprite;

    void Construct(PlayerInfoController& playerInfoController, const ConfigsManager* configsManager);

    int GetAvailableFlyinigSlotsCount() const;
    int GetBusyFlyinigSlots() const { return _busy; }
    bool HasFreeFlyingSlot() const { return _busy < GetAvailableFlyinigSlotsCount(); }
    void StartFlying();
    void StopFlying();
    void Init();
    engine::Color CurrentColor() const;

    // "#RRGGBB" or "#RRGGBBAA"; transparent black when it cannot be read.
    static engine::Color ParseHtmlColor(std::string_view text);

protected:
    void OnEnable() override { Init(); }
    void OnDestroy() override;

private:
    PlayerInfoController* _player = nullptr;
    const ConfigsManager* _configs = nullptr;
    int _busy = 0;
    engine::Subscription _levelUp;
    engine::Subscription _incomeUpgrade;
};

}  // namespace game
