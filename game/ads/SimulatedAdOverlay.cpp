/*
 * Drives the advertisement from BeginFrame, which steps the SDK, compares its state with the one
 * kept from the previous call, and on a change builds a new scene or switches the game's sound.
 * While that scene runs, its handler reads the SDK on each update and refreshes the parts Build
 * handed to it. The close button only tells the SDK, so the layer goes away once the SDK's state
 * has changed.
 */
#include "game/ads/SimulatedAdOverlay.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/SimulatedAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/common/SceneBasics.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"

namespace game {

namespace {

constexpr engine::Vector2 Centre{0.5f, 0.5f};
constexpr engine::Color Screen{0.02f, 0.02f, 0.06f, 1.0f};
constexpr engine::Color Video{0.18f, 0.3f, 0.62f, 1.0f};

}  // namespace

SimulatedAdOverlay::SimulatedAdOverlay(engine::SimulatedAds& ads, std::function<Theme()> theme,
                                       engine::AudioMixer* mixer)
    : _ads(ads), _theme(std::move(theme)), _mixer(mixer) {}

void SimulatedAdOverlay::Build(const Theme& theme) {
    // Drops the old click subscription while its button still exists; the next line replaces the
    // scene that holds the button.
    _closeClicked = {};
    _scene = std::make_unique<engine::Scene>("SimulatedAd");
    engine::Scene::ActivationBatch batch(*_scene);
    _events = SceneBasics::AddEventSystem(*_scene);
    engine::GameObject* root = SceneBasics::AddScreenCanvas(*_scene, "AdCanvas", SortingOrder);

    // Opaque and a raycast target: a video covers the whole screen and takes every tap.
    UiLayout::Stretched(*root, "Screen")->AddComponent<engine::Image>(nullptr, Screen);

    engine::GameObject* title = UiLayout::Place(*root, "Title", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -150}, {900, 110});
    UiLayout::Localize(*UiLayout::Label(*title, "Text", theme, "", theme.Sizes.Heading, theme.Colors.TextDim), theme,
                       "SimulatedAdTitle");

    SimulatedAdOverlayHandler::Parts parts;
    engine::GameObject* frame = UiLayout::Place(*root, "Frame", Centre, Centre, {0, 80}, {980, 980});
    UiLayout::Picture(*frame, theme, "panel", Video, Video);
    parts.Video = UiLayout::Place(*frame, "Gem", Centre, Centre, {0, 60}, {420, 420});
    UiLayout::Icon(*parts.Video, theme, "icon_hard_currency", theme.Colors.HardCurrency);
    engine::GameObject* slogan = UiLayout::Place(*frame, "Slogan", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 90}, {900, 200});
    UiLayout::Localize(*UiLayout::Label(*slogan, "Text", theme, "", theme.Sizes.Title, theme.Colors.Text,
                                        engine::Text::Anchor::MiddleCenter, true),
                       theme, "SimulatedAdSlogan");

    engine::GameObject* status = UiLayout::Place(*root, "Status", Centre, Centre, {0, -560}, {980, 120});
    // The "0" is a placeholder: the handler writes the real seconds on its updates until the
    // reward is earned.
    parts.Status = UiLayout::Localize(
        *UiLayout::Label(*status, "Text", theme, "", theme.Sizes.Body, theme.Colors.Text), theme, "SimulatedAdCountdown",
        {{"SECONDS", "0"}});
    const UiLayout::Bar bar = UiLayout::MakeBar(*root, "Progress", theme, {900, theme.Space.BarHeight},
                                                theme.Colors.Money);
    UiLayout::RectOf(*bar.Root).SetAnchoredPosition({0, -680});
    parts.Progress = bar.Value;

    _close = UiLayout::MakeIconButton(*root, "Close", theme, "button_close", theme.Colors.ButtonGrey,
                                      {theme.Space.CloseButton, theme.Space.CloseButton});
    // Both anchors sit on the top right corner, so the offset stays an inset of 110 and 150 from
    // it on any screen shape.
    engine::RectTransform& closeRect = UiLayout::RectOf(*_close->GetGameObject());
    closeRect.SetAnchorMin({1.0f, 1.0f});
    closeRect.SetAnchorMax({1.0f, 1.0f});
    closeRect.SetAnchoredPosition({-110, -150});
    _closeClicked = _close->OnClick.Subscribe([this] { _ads.Close(); });
    parts.Close = _close->GetGameObject();
    // Stays hidden until the handler sees closeAllowed.
    parts.Close->SetActive(false);

    // Added last because the handler keeps its own copy of Parts; a part filled in after this
    // would stay null there.
    root->AddComponent<SimulatedAdOverlayHandler>(_ads, parts);
}

engine::Scene* SimulatedAdOverlay::BeginFrame(float unscaledSeconds) {
    // Steps the SDK before reading its state, so a video that ends in this step already gives the
    // frame back to the game.
    _ads.Update(unscaledSeconds);
    const bool showing = _ads.CurrentState() == engine::SimulatedAds::State::Showing;
    if (showing && !_showing) Build(_theme ? _theme() : Theme{});
    if (showing != _showing && _mixer) {
        // Like the phone, which stops the game's sound under the video and gives it back after.
        if (showing) {
            // Saved only on the change to showing. Reading it again during the video would store
            // the silent level and restore silence afterwards.
            _masterBeforeVideo = _mixer->GetFloat(engine::AudioMixer::Master);
            _mixer->SetFloat(engine::AudioMixer::Master, engine::AudioMixer::SilentDb);
        } else if (_masterBeforeVideo) {
            _mixer->SetFloat(engine::AudioMixer::Master, *_masterBeforeVideo);
            _masterBeforeVideo.reset();
        }
    }
    // Updated after both comparisons above, which need the previous frame's value.
    _showing = showing;
    return showing ? _scene.get() : nullptr;
}

void SimulatedAdOverlayHandler::Update() {
    const engine::AdOverlay overlay = _ads.Overlay();
    if (!overlay.showing) return;
    const auto& settings = _ads.Settings();
    // The check keeps the division valid. With 5 of 20 seconds left the bar stands at 1 - 5/20 =
    // 0.75.
    if (_parts.Progress && settings.rewardSeconds > 0.0f) {
        _parts.Progress->SetValueWithoutNotify(1.0f - overlay.secondsLeft / settings.rewardSeconds);
    }
    if (_parts.Close && _parts.Close->ActiveSelf() != overlay.closeAllowed) _parts.Close->SetActive(overlay.closeAllowed);
    if (_parts.Status) {
        if (overlay.rewardEarned) {
            _parts.Status->SetTerm("SimulatedAdRewardEarned");
        } else {
            // Once the close button is there, the player is told what closing costs.
            _parts.Status->SetTerm(overlay.closeAllowed ? "SimulatedAdCloseEarly" : "SimulatedAdCountdown");
            // Rounds up, so 4.2 seconds reads 5 and 0.3 still reads 1; 0 appears only when no time
            // is left.
            _parts.Status->SetParam("SECONDS", std::to_string(static_cast<int>(std::ceil(overlay.secondsLeft))));
        }
    }
    if (_parts.Video) {
        // Swings the scale between 0.94 and 1.06, about once every 1.6 seconds (2 pi / 4).
        const float pulse = 1.0f + 0.06f * std::sin(static_cast<float>(GetTime().UnscaledTime()) * 4.0f);
        _parts.Video->GetTransform().SetLocalScale({pulse, pulse, 1.0f});
    }
}

}  // namespace game
