#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "game/core/RewardType.h"

namespace engine {
class GameObject;
class LocalizedText;
}  // namespace engine

namespace game {

struct Theme;

// The full-screen bonus splash: stripes sweep in from both sides with the
// bonus's icon and label, hold, and sweep out; little streaks race across
// behind them. One sequence is built on first use and restarted by every
// later request, so a splash asked for while one plays starts over with the
// new kind.
class BonusEffectSplashScreenWindowHandler : public engine::Component {
public:
    static constexpr float LittleFlyingItemsSpeed = 5000.0f;
    static constexpr float OutsideXcoordinate = 1500.0f;

    // The splash under `parent` (hidden), with this handler on `parent`.
    static BonusEffectSplashScreenWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    void Show(RewardType rewardType);
    bool IsShown() const;
    RewardType CurrentRewardType() const { return _rewardType; }

    engine::GameObject* Splash = nullptr;
    std::array<engine::GameObject*, 8> Back{};  // Back1 .. Back8
    engine::GameObject* Front1 = nullptr;
    engine::GameObject* IconCoin = nullptr;
    engine::GameObject* IconLootBox = nullptr;
    engine::GameObject* IconFlySpeed = nullptr;
    engine::GameObject* IconHardCurrency = nullptr;
    engine::GameObject* StripeType1 = nullptr;
    engine::GameObject* StripeType2 = nullptr;
    engine::LocalizedText* Label = nullptr;

protected:
    void Update() override;

private:
    void BuildSequence();

    engine::Sequence _tweenSequence;
    bool _restPositionsSaved = false;
    std::array<float, 4> _restX{};  // Back1, Back2, Back3, Front1
    RewardType _rewardType = RewardType::Unknown;
};

}  // namespace game
