/*
 * Keeps a buy button in step with the player's state. Construct hands over the collaborators, a
 * routine waits for the game to load and fills in the first offer, and from then on the player's
 * events refresh the price, the creature or the affordable look. The offered level is cached in
 * _currentGameItemLevel, and price, picture, affordability and purchase all read that one field,
 * so it has to be updated before any of them.
 */
#include "game/board/MainScreenBuyGameItemButtonHandler.h"

#include <algorithm>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/ResourcesManager.h"
#include "game/economy/PlayerInfoController.h"
#include "game/visuals/SkeletonAnimationsHelper.h"

namespace game {

void MainScreenBuyGameItemButtonHandler::Construct(PlayerInfoController& playerInfoController,
                                                   ResourcesManager& resourcesManager,
                                                   std::function<bool()> isGameLoaded) {
    _player = &playerInfoController;
    _resources = &resourcesManager;
    _isGameLoaded = std::move(isGameLoaded);
    if (ThisButton) _click = ThisButton->OnClick.Subscribe([this] { BuyGameItem(); });
    // OnEnable returns early while there is no player, so a component enabled before Construct
    // gets its subscriptions here.
    if (IsActiveAndEnabled()) OnEnable();
}

void MainScreenBuyGameItemButtonHandler::OnEnable() {
    if (!_player) return;
    _discount = _player->OnShopDiscountUpgradeChanged.Subscribe([this](float) { UpdatePriceWithNewDiscount(); });
    _price = _player->OnGameItemPriceChanged.Subscribe(
        [this](int level, const BigInt& price) { GameItemPriceChanged(level, price); });
    _maxLevel = _player->OnMaxGameItemLevelReachedChanged.Subscribe([this](int level) { UpdateMaxLevelGameItemReached(level); });
    _money = _player->OnMoneyChanged.Subscribe([this](const BigInt&) { CheckIfCanBuyCurrentGameItem(); });
}

void MainScreenBuyGameItemButtonHandler::OnDisable() {
    _discount.Reset();
    _price.Reset();
    _maxLevel.Reset();
    _money.Reset();
}

void MainScreenBuyGameItemButtonHandler::Start() { StartRoutine(WaitForGame()); }

// Polls once a frame; an empty _isGameLoaded counts as loaded. The level comes first because the
// price and the picture are looked up by it.
engine::Routine MainScreenBuyGameItemButtonHandler::WaitForGame() {
    while (!_player || (_isGameLoaded && !_isGameLoaded())) co_await engine::NextFrame();
    UpdateCurrentGameItemLevel();
    UpdatePrice();
    UpdateItem();
    // Set before the check below, which does nothing until then: money changes during loading were
    // ignored, so this call gives the button its first look.
    _isInited = true;
    CheckIfCanBuyCurrentGameItem();
}

void MainScreenBuyGameItemButtonHandler::BuyGameItem() {
    if (_player) _player->BuyGameItem(_currentGameItemLevel);
}

// Stays a few levels behind the best one, and the gap widens from 4 to 7: a best level of 6 offers
// 2, 9 offers 4, 11 offers 5 and 12 also offers 5. Up to 5 the offer is level 1.
int MainScreenBuyGameItemButtonHandler::OfferedLevelFor(int m) {
    switch (m) {
        case 6:
        case 7: return m - 4;
        case 8:
        case 9: return m - 5;
        case 10:
        case 11: return m - 6;
        default: return m - 7 > 1 ? m - 7 : 1;
    }
}

// Estimates the height linearly between the first and last level, then fits it to the room. Of 11
// levels, level 1 is 90 high and 140 / 90 exceeds the cap, so it gets 1.25; level 6 is 150 high
// and gets 0.93; level 11 is 210 high and gets 0.67.
float MainScreenBuyGameItemButtonHandler::CreatureScaleFor(int level, int levelCount) {
    constexpr float BaseScale = 1.25f;
    constexpr float FirstHeight = 90.0f, LastHeight = 210.0f, RoomHeight = 140.0f;
    // At least 1, so a table with one row or none does not divide by zero.
    const float steps = static_cast<float>(std::max(1, levelCount - 1));
    const float grown = static_cast<float>(std::clamp(level - 1, 0, std::max(0, levelCount - 1))) / steps;
    const float height = FirstHeight + (LastHeight - FirstHeight) * grown;
    return std::min(BaseScale, RoomHeight / height);
}

int MainScreenBuyGameItemButtonHandler::GetCurrentGameItemLevel() const {
    return OfferedLevelFor(_player ? _player->MaxGameItemLevelReached() : 1);
}

void MainScreenBuyGameItemButtonHandler::UpdatePrice() {
    if (PriceText && _player) PriceText->SetText(_player->GetCurrentGameItemPriceForLevel(_currentGameItemLevel).ToString());
}

void MainScreenBuyGameItemButtonHandler::UpdateItem() {
    UpdatePrice();
    if (!SkeletonGraphic || !_resources) return;
    // Without skeleton data the previous picture and its scale stay; the price above is already
    // updated.
    if (auto data = _resources->GetSkeletonDataAssetByGameItemLevel(_currentGameItemLevel)) {
        SkeletonAnimationsHelper::UpdateUiSkeletonGraphic(*SkeletonGraphic, "idle", std::move(data));
        SkeletonGraphic->SetScale(CreatureScaleFor(_currentGameItemLevel, _resources->GameItemLevelsCount()));
    }
}

// The event's level is ignored: the offer is worked out again from the player's own
// MaxGameItemLevelReached.
void MainScreenBuyGameItemButtonHandler::UpdateMaxLevelGameItemReached(int) {
    UpdateCurrentGameItemLevel();
    UpdateItem();
    // The new offer has its own price: waiting for the next money change would leave a
    // dearer creature looking affordable (or a cheaper one greyed out) until then.
    CheckIfCanBuyCurrentGameItem();
}

void MainScreenBuyGameItemButtonHandler::GameItemPriceChanged(int level, const BigInt& price) {
    if (level <= 0) {
        engine::Log::Error("gameItemLevel <= 0 when trying to update the price.");
        return;
    }
    // Prices of other levels are dropped, since the text shows the offered level only.
    if (level == _currentGameItemLevel && PriceText) PriceText->SetText(price.ToString());
}

void MainScreenBuyGameItemButtonHandler::FadeTo(engine::Color color) {
    if (!SkeletonGraphic) return;
    engine::SkeletonGraphic* graphic = SkeletonGraphic;
    // Two running fades would both write the colour, so the old one ends first; the new one starts
    // from whatever colour it had reached.
    _fade.Kill();
    _fade = engine::Tweens::ColorTo(
                *graphic->GetGameObject(), [graphic] { return graphic->GetColor(); },
                [graphic](engine::Color c) { graphic->SetColor(c); }, color, 0.15f)
                .SetUpdate(true);
}

void MainScreenBuyGameItemButtonHandler::CheckIfCanBuyCurrentGameItem() {
    if (!_isInited || !_player || (_isGameLoaded && !_isGameLoaded())) return;
    const bool affordable = _player->HasEnoughMoneyToBuyGameItem(_currentGameItemLevel);
    _affordableLook = affordable;
    if (ThisButton) ThisButton->SetInteractable(affordable);
    if (ThisButtonFake) ThisButtonFake->GetGameObject()->SetActive(!affordable);
    if (affordable) {
        FadeTo(engine::Color::White());
        if (SkeletonGraphic) SkeletonGraphic->SetTimeScale(1.0f);
    } else {
        const engine::Color white = engine::Color::White();
        // Goes 60% of the way from white to FadeoutColor: with the default black, each of red,
        // green and blue ends at 1 - 0.6 = 0.4.
        FadeTo(white + (FadeoutColor - white) * 0.6f);
        if (SkeletonGraphic) {
            // Rewound before the time scale drops to zero, so the creature freezes on the first
            // frame of its animation rather than in mid-movement.
            SkeletonGraphic->Player().SetTrackTime(0.0f);
            SkeletonGraphic->SetTimeScale(0.0f);
        }
    }
}

}  // namespace game
