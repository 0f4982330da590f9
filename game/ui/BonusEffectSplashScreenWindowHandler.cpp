/*
 * Announces a bonus with bands and a labelled stripe that slide in, slide out and then hide
 * themselves. Build creates the whole splash once, hidden, with every icon and stripe variant in
 * it. Show selects the variants for the reward and plays one sequence, which is built on the first
 * call and restarted on later ones. Meanwhile Update moves the small streaks, which are not part
 * of the sequence. Build has to run first, since Show does nothing without a splash.
 */
#include "game/ui/BonusEffectSplashScreenWindowHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"

namespace game {

namespace {

// The icon number is an index into the array in Show, so the two orders must be changed together.
struct SplashLook {
    const char* term;
    int icon;    // 0 coin, 1 loot box, 2 fly speed, 3 hard currency
    int stripe;  // 1 or 2
};

// The looks are static, so the returned pointer stays valid. Earnings and soft currency share coin
// and stripe and differ only in their text. Any type not listed gives null, which Show logs.
const SplashLook* LookOf(RewardType type) {
    static const SplashLook earnings{"EarningsSplash", 0, 1};
    static const SplashLook lootBox{"BonusLootBoxSplash", 1, 2};
    static const SplashLook flySpeed{"Speedx2Splash", 2, 1};
    static const SplashLook softCurrency{"Splash_SoftCurrency", 0, 1};
    static const SplashLook hardCurrency{"Splash_HardCurrency", 3, 2};
    switch (type) {
        case RewardType::Earnings: return &earnings;
        case RewardType::LootBox: return &lootBox;
        case RewardType::FlySpeed: return &flySpeed;
        case RewardType::SoftCurrency: return &softCurrency;
        case RewardType::HardCurrency: return &hardCurrency;
        default: return nullptr;
    }
}

float LocalX(const engine::GameObject* object) { return object->GetTransform().LocalPosition().x; }

// Reads the position back first so that y and z survive; the layers differ in height and only ever
// move sideways.
void SetLocalX(engine::GameObject* object, float x) {
    engine::Vector3 p = object->GetTransform().LocalPosition();
    p.x = x;
    object->GetTransform().SetLocalPosition(p);
}

engine::GameObject* Band(engine::GameObject& parent, const std::string& name, float y, float height,
                         engine::Color color) {
    engine::GameObject* band = UiLayout::Place(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, y}, {1200.0f, height});
    band->AddComponent<engine::Image>(nullptr, color)->SetRaycastTarget(false);
    return band;
}

}  // namespace

BonusEffectSplashScreenWindowHandler* BonusEffectSplashScreenWindowHandler::Build(engine::GameObject& parent,
                                                                                  const Theme& theme) {
    // The handler sits on the parent, not on the splash it switches on and off. The sequence is
    // tied to this same object, so hiding the splash does not deactivate its owner.
    auto* handler = parent.AddComponent<BonusEffectSplashScreenWindowHandler>();
    engine::GameObject* splash = UiLayout::Stretched(parent, "BonusSplash");
    handler->Splash = splash;
    // Dims the board a little; taps pass through: the splash is a flourish, not a window.
    splash->AddComponent<engine::Image>(nullptr, engine::Color{0.05f, 0.02f, 0.15f, 0.35f})->SetRaycastTarget(false);

    const engine::Color gold = theme.Colors.Money;
    handler->Back[0] = Band(*splash, "Back1", 150.0f, 120.0f, gold.WithAlpha(0.85f));
    handler->Back[1] = Band(*splash, "Back2", -150.0f, 120.0f, gold.WithAlpha(0.85f));
    handler->Back[2] = Band(*splash, "Back3", 0.0f, 330.0f, theme.Colors.Outline.WithAlpha(0.9f));
    // Streaks at different heights, racing left at slightly different speeds.
    const float streakY[5] = {260.0f, 205.0f, -215.0f, -265.0f, 120.0f};
    // Back[0] to Back[2] belong to the sequence, Back[3] to Back[7] to Update. The first streak,
    // Back4, starts at x -600 and is 220 wide; the last, Back8, starts at 600 and is 120 wide.
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* layer =
            UiLayout::Place(*splash, "Back" + std::to_string(4 + i), {0.5f, 0.5f}, {0.5f, 0.5f},
                            {300.0f * static_cast<float>(i) - 600.0f, streakY[i]}, {220.0f - 25.0f * i, 8.0f});
        layer->AddComponent<engine::Image>(theme.Sprite("progress_bar_fill"), engine::Color{1.0f, 0.95f, 0.7f, 0.6f})
            ->SetRaycastTarget(false);
        handler->Back[3 + i] = layer;
    }

    handler->Front1 = UiLayout::Place(*splash, "Front1", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000.0f, 300.0f});
    // Both stripes fill the same area, and Show turns on the one that the reward's look names.
    handler->StripeType1 = UiLayout::Stretched(*handler->Front1, "StripeType1");
    handler->StripeType1->AddComponent<engine::Image>(nullptr, theme.Colors.ButtonOrange.WithAlpha(0.95f))
        ->SetRaycastTarget(false);
    handler->StripeType2 = UiLayout::Stretched(*handler->Front1, "StripeType2");
    handler->StripeType2->AddComponent<engine::Image>(nullptr, theme.Colors.HardCurrency.WithAlpha(0.95f))
        ->SetRaycastTarget(false);
    // The four icons share one place and size, so no more than one of them may be active at a
    // time.
    auto icon = [&](const char* name, const char* sprite) {
        engine::GameObject* object = UiLayout::Place(*handler->Front1, name, {0.0f, 0.5f}, {0.5f, 0.5f},
                                                     {150.0f, 0.0f}, {220.0f, 220.0f});
        UiLayout::Icon(*object, theme, sprite, theme.Colors.Money);
        return object;
    };
    handler->IconCoin = icon("IconCoin", "icon_money");
    handler->IconLootBox = icon("IconLootBox", "lootbox_tier3");
    handler->IconFlySpeed = icon("IconFlySpeed", "icon_speed_boost");
    handler->IconHardCurrency = icon("IconHardCurrency", "icon_hard_currency");
    engine::GameObject* labelArea = UiLayout::Box(*handler->Front1, "LabelArea", 280.0f, 20.0f, 690.0f, 260.0f);
    engine::Text* label = UiLayout::Label(*labelArea, "Label", theme, "", theme.Sizes.Title * 1.1f,
                                          theme.Colors.Text, engine::Text::Anchor::MiddleCenter, true);
    label->SetOutline(theme.Sizes.Outline * 1.5f, theme.Colors.Outline);
    // The term stays empty until Show sets the one for the reward.
    handler->Label = UiLayout::Localize(*label, theme, "");
    splash->SetActive(false);
    return handler;
}

bool BonusEffectSplashScreenWindowHandler::IsShown() const { return Splash && Splash->ActiveSelf(); }

void BonusEffectSplashScreenWindowHandler::Show(RewardType rewardType) {
    if (!Splash) return;
    _rewardType = rewardType;
    engine::GameObject* icons[] = {IconCoin, IconLootBox, IconFlySpeed, IconHardCurrency};
    // The objects are reused, so the choice of the previous splash has to be cleared before the
    // new one is made.
    for (engine::GameObject* icon : icons) icon->SetActive(false);
    StripeType1->SetActive(false);
    StripeType2->SetActive(false);
    if (const SplashLook* look = LookOf(rewardType)) {
        icons[look->icon]->SetActive(true);
        (look->stripe == 1 ? StripeType1 : StripeType2)->SetActive(true);
        Label->SetTerm(look->term);
    } else {
        engine::Log::Error("Trying to lunch splash animation with unknown type.");
    }

    // Runs on the first show only, and the order matters. The rest positions are read while the
    // layers still stand where Build put them, then the layers are moved outside, then the
    // sequence is built with the saved values as its targets. Reading them after the move would
    // make the outside positions the targets, and nothing would slide in.
    if (!_restPositionsSaved) {
        _restPositionsSaved = true;
        _restX = {LocalX(Back[0]), LocalX(Back[1]), LocalX(Back[2]), LocalX(Front1)};
        SetLocalX(Back[0], -OutsideXcoordinate);
        SetLocalX(Back[1], -OutsideXcoordinate);
        SetLocalX(Back[2], OutsideXcoordinate);
        SetLocalX(Front1, -OutsideXcoordinate);
        BuildSequence();
    } else if (!_tweenSequence.Valid()) {
        engine::Log::Warning(
            "_tweenSequence == null when trying to RestartAnimation in BonusEffectSplashScreenWindowHandler");
    } else {
        // A Show during a running splash also ends up here and plays it again from the start, with
        // the new look.
        _tweenSequence.Restart();
    }
    Splash->SetActive(true);
}

void BonusEffectSplashScreenWindowHandler::BuildSequence() {
    using engine::Ease;
    using engine::Tweens;
    _tweenSequence = Tweens::NewSequence(*GetGameObject());
    // Kept for restarts: a finished splash must not free its sequence.
    _tweenSequence.SetAutoKill(false);
    // Durations of the four slides, used both for coming in and for leaving. Append opens a phase
    // and Join runs the others beside it, so a phase lasts as long as its slowest layer, 1.0. The
    // layers start to leave at 1.0, and the splash hides at 2.0.
    const float in[4] = {0.8f, 1.0f, 0.9f, 0.7f};
    engine::GameObject* layers[4] = {Back[0], Back[1], Back[2], Front1};
    for (int i = 0; i < 4; ++i) {
        auto tween = Tweens::LocalMoveX(layers[i]->GetTransform(), _restX[i], in[i]).SetEase(Ease::OutQuint);
        if (i == 0) _tweenSequence.Append(tween); else _tweenSequence.Join(tween);
    }
    // The three bands leave on the side they came from. The front stripe enters on the left and
    // leaves on the right, so it crosses the whole screen.
    const float outX[4] = {-OutsideXcoordinate, -OutsideXcoordinate, OutsideXcoordinate, OutsideXcoordinate};
    for (int i = 0; i < 4; ++i) {
        auto tween = Tweens::LocalMoveX(layers[i]->GetTransform(), outX[i], in[i]).SetEase(Ease::InQuint);
        if (i == 0) _tweenSequence.Append(tween); else _tweenSequence.Join(tween);
    }
    // Hiding the splash also stops the streaks, because Update returns while it is not shown.
    _tweenSequence.AppendCallback([this] { Splash->SetActive(false); });
}

void BonusEffectSplashScreenWindowHandler::Update() {
    if (!IsShown()) return;
    const float dt = GetTime().DeltaTime();
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* layer = Back[3 + i];
        // The factor grows with the index, from 0.9 for the first streak to 1.3 for the fifth, so
        // they drift apart.
        float x = LocalX(layer) - (0.9f + 0.1f * static_cast<float>(i)) * LittleFlyingItemsSpeed * dt;
        // A streak that has left on the left comes back beyond the right edge. If
        // OutsideXcoordinate were 1000, x = -1010 would become -10, then 990, then 1990, where the
        // loop stops. It ends only because OutsideXcoordinate is positive, which any new value
        // must be too.
        if (x < -OutsideXcoordinate) {
            while (x < OutsideXcoordinate) x += OutsideXcoordinate;
        }
        SetLocalX(layer, x);
    }
}

}  // namespace game
