#pragma once
#include <array>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/tween/Ease.h"
#include "game/core/AdShowResult.h"
#include "game/ui/GameWindow.h"

namespace engine {
class Button;
class Clock;
class GameObject;
class LocalizedText;
class Random;
class Text;
}  // namespace engine

namespace game {

class IRewardedVideo;
class ITalkingPerson;
class InfoMessageWindowHandler;
class PlayerInfoController;
class SaveManager;
struct GameSaveDtoV2;
struct Theme;

// The lucky wheel: six weighted sectors, paid for with the daily free spin, a
// video (the player's refilling attempts) or 5 crystals. The payment is taken
// at the press; the prize when the 4-7 s turn stops. A save while the wheel
// still turns (the app paused or closed, the world left) first stops it on
// its sector and pays, so no payment is ever taken without its prize.
class LuckySpinWindow : public GameWindow {
public:
    static constexpr int HardCurrencyPrice = 5;
    static constexpr int SectorCount = 6;
    static constexpr std::array<int, SectorCount> RewardsWeights{6, 110, 22, 110, 2, 82};
    static constexpr float MinSpinSeconds = 4.0f;
    static constexpr float MaxSpinSeconds = 7.0f;

    static LuckySpinWindow* Build(engine::GameObject& parent, const Theme& theme);

    // saves: its saves finish a running turn first; video, infoMessage and talkingPerson may be null.
    void Construct(PlayerInfoController& playerInfo, const engine::Clock& clock, engine::Random& random,
                   SaveManager* saves, IRewardedVideo* video, InfoMessageWindowHandler* infoMessage,
                   ITalkingPerson* talkingPerson);

    static std::string GetNameFromRewardItemNumber(int number);
    // The weighted draw of a sector.
    int DrawSector();

    bool DoRandomSpin();
    void GiveReward(int randomItem);
    bool CanSpinNow() const { return !_spinning; }
    bool CanSpinForFree() const;
    void UseFreeLuckySpin();
    void BuyForAds();
    void AdViewCallback(AdShowResult result);
    void BuyForHardCurrency();
    void UpdateAttemtps(int spinAttemptsAvailable);
    // Stops a running turn on its sector and pays at once.
    void FinishSpinNow();

    bool IsSpinning() const { return _spinning; }
    int SpinningSector() const { return _sector; }
    float SpinDuration() const { return _duration; }

    void OpenWindow() override;
    void CloseWindow() override;
    std::string WindowName() const override { return "LuckySpinWindow"; }

    engine::Ease EasingType = engine::Ease::OutQuart;

    engine::GameObject* SpinnableObject = nullptr;
    engine::Button* AdsButton = nullptr;
    engine::Text* AttemptsText = nullptr;
    engine::LocalizedText* NextFreeSpinAvailableTimerText = nullptr;
    engine::Button* FreeSpinButton = nullptr;
    engine::Button* HardCurrencyButton = nullptr;
    engine::GameObject* AdsButtonText = nullptr;
    engine::Text* AdsButtonTimer = nullptr;
    engine::GameObject* SoftCurrencyReward1Icon = nullptr;
    engine::GameObject* SoftCurrencyReward2Icon = nullptr;
    engine::GameObject* HardCurrencyRewardIcon = nullptr;

protected:
    bool ShowsMoney() const override { return true; }
    void OnWindowOpening() override;
    void Update() override;

private:
    void Turn(float seconds);
    void Paid(GameSaveDtoV2& save);
    void ShowTimers();
    void FlySoftCurrencyFrom(engine::GameObject* icon);

    PlayerInfoController* _playerInfo = nullptr;
    const engine::Clock* _clock = nullptr;
    engine::Random* _random = nullptr;
    SaveManager* _saves = nullptr;
    IRewardedVideo* _video = nullptr;
    InfoMessageWindowHandler* _infoMessage = nullptr;
    ITalkingPerson* _talkingPerson = nullptr;
    engine::Subscription _attempts;
    engine::Subscription _save;

    bool _spinning = false;
    int _sector = 0;
    float _duration = 0.0f;
    float _elapsed = 0.0f;
    float _fromRotation = 0.0f;
    float _toRotation = 0.0f;
};

}  // namespace game
