#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "game/core/AdShowResult.h"
#include "game/core/BigInt.h"
#include "game/ui/GameWindow.h"
#include "game/ui/IOfflineEarningsWindow.h"

namespace engine {
class GameObject;
class LocalizedText;
class Text;
}  // namespace engine

namespace game {

class CoroutinesHelper;
class IRewardedVideo;
class InfoMessageWindowHandler;
class PlayerInfoController;
class SaveManager;
struct Theme;

// Greets a returning player with what the creatures earned while the game was
// closed, and offers x2 for a video or x3 for 5 crystals.
//
// The plain amount is paid the moment the window receives it and saved at
// once: the save that follows has already used up the time away, so money
// that only lived in the open window would be lost to a kill or to the save
// a video triggers. The boosts add the extra 1x or 2x; closing adds nothing.
// An amount arriving while one is shown joins it.
class OfflineEarningsWindow : public GameWindow, public IOfflineEarningsWindow {
public:
    static constexpr int HardCurrencyEarningsBoostPrice = 5;
    static constexpr float AdsMultiplier = 2.0f;
    static constexpr float HardCurrencyMultiplier = 3.0f;
    // Without a ready video the window waits for one this long at most.
    static constexpr float SecondsToWaitForAds = 3.0f;

    static OfflineEarningsWindow* Build(engine::GameObject& parent, const Theme& theme);

    // video, infoMessage and saves may be null; without a video none is ever ready.
    void Construct(PlayerInfoController& playerInfo, IRewardedVideo* video, InfoMessageWindowHandler* infoMessage,
                   SaveManager* saves);

    void OpenWindowPrecalculated(const BigInt& offlineEarnings) override;
    void Init(const BigInt& offlineEarnings);
    void OpenWindow() override;
    void DoAnimations();
    void BuyOfflineEarningsBoostForAds();
    void AdViewCallback(AdShowResult result);
    void BuyOfflineEarningsBoostForHardCurrency();
    void CloseWindow() override;

    std::string WindowName() const override { return "OfflineEarningsWindow"; }

    // The plain amount shown (already paid).
    const BigInt& CurrentMoneyToAdd() const { return _currentMoneyToAdd; }
    // Received, not yet shown: waiting for a video to be ready.
    bool IsWaitingToOpen() const { return _waitingToOpen; }

    engine::Text* OfflineEarningsText = nullptr;
    engine::LocalizedText* OfflineEarningsCaption = nullptr;
    std::array<engine::GameObject*, 7> Objects{};
    engine::GameObject* CoinFlySource = nullptr;

protected:
    bool ShowsMoney() const override { return true; }

private:
    engine::Routine OpenWindowWhenAdsReadyOrTimed();
    bool VideoReady() const;
    void Pay(const BigInt& amount);
    void RecordScales();

    PlayerInfoController* _playerInfo = nullptr;
    IRewardedVideo* _video = nullptr;
    InfoMessageWindowHandler* _infoMessage = nullptr;
    SaveManager* _saves = nullptr;
    // Runs the wait for a video while the window itself is still hidden.
    CoroutinesHelper* _routines = nullptr;

    BigInt _currentMoneyToAdd;
    bool _waitingToOpen = false;
    std::array<engine::Vector3, 7> _objectScales{};
    engine::Sequence _animation;
};

}  // namespace game
