/*
 * Shows the music and sound switches, the privacy policy button and the version line, and connects
 * them to the audio switch and the URL opener. Build creates the widgets and stores pointers to
 * them; Construct comes after it, because it fills and subscribes to them through those pointers.
 * State flows both ways: OnWindowOpening copies the audio state into the toggles, and a change by
 * the player travels back through OnValueChanged. OpenPrivacyPolicy passes the address to the
 * opener, or shows it as text in the window when opening fails.
 */
#include "game/ui/SettingsWindowHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/ui/IAudioSwitch.h"
#include "game/ui/SwitchKnob.h"

namespace game {

namespace {

// A labelled on/off switch: the green face is the toggle's mark, the grey track shows when it is off.
engine::Toggle* SwitchRow(engine::GameObject& parent, const std::string& name, const Theme& theme, const char* term,
                          float y) {
    engine::GameObject* row = UiLayout::Box(parent, name, 0.0f, y, 860.0f, 150.0f);
    UiLayout::Picture(*row, theme, "panel", theme.Colors.WindowFace)->SetRaycastTarget(false);
    engine::GameObject* labelArea = UiLayout::Box(*row, "Caption", 50.0f, 0.0f, 500.0f, 150.0f);
    UiLayout::Localize(*UiLayout::Label(*labelArea, "Text", theme, "", theme.Sizes.Heading, theme.Colors.TextDark,
                                        engine::Text::Anchor::MiddleLeft, true),
                       theme, term);
    engine::GameObject* track = UiLayout::Box(*row, "Switch", 600.0f, 35.0f, 220.0f, 80.0f);
    UiLayout::Picture(*track, theme, "button_grey", theme.Colors.ButtonGrey);
    engine::GameObject* on = UiLayout::Stretched(*track, "On");
    engine::Image* mark = UiLayout::Picture(*on, theme, "button_green", theme.Colors.ButtonGreen);
    // The green face covers the whole track, so it must let taps through to the track, where the
    // toggle sits.
    mark->SetRaycastTarget(false);
    // The knob lives on the track, not on the green face, so it stays visible when the switch is off.
    engine::GameObject* knob = UiLayout::Place(*track, "Knob", {1.0f, 0.5f}, {1.0f, 0.5f}, {-8.0f, 2.0f}, {64.0f, 64.0f});
    knob->AddComponent<engine::Image>(theme.Sprite("button_round"), engine::Color::White())->SetRaycastTarget(false);
    auto* toggle = track->AddComponent<engine::Toggle>();
    toggle->SetMarkGraphic(mark);
    // Only a starting position, set without raising OnValueChanged; OnWindowOpening replaces it
    // with the real state if there is an audio switch.
    toggle->SetIsOnWithoutNotify(true);
    // Added after the toggle because it takes a reference to it.
    knob->AddComponent<SwitchKnob>(*toggle, UiLayout::RectOf(*knob), 8.0f);
    return toggle;
}

}  // namespace

SettingsWindowHandler* SettingsWindowHandler::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window =
        UiLayout::MakeWindow(parent, "SettingsWindow", theme, {940.0f, 1000.0f}, "Window_Settings");
    auto* handler = window.Root->AddComponent<SettingsWindowHandler>();
    engine::GameObject& body = *window.Body;
    handler->MusicToggle = SwitchRow(body, "MusicRow", theme, "Settings_Music", 20.0f);
    // Rows are 150 high: the first runs from 20 to 170, so starting the second at 200 leaves a gap
    // of 30.
    handler->SoundToggle = SwitchRow(body, "SoundRow", theme, "Settings_Sound", 200.0f);

    engine::Button* privacy = UiLayout::MakeButton(body, "PrivacyPolicyButton", theme, UiLayout::ButtonStyle::Blue,
                                                   "Settings_Privacy", {600.0f, theme.Space.ButtonHeight});
    UiLayout::RectOf(*privacy->GetGameObject()).SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    UiLayout::RectOf(*privacy->GetGameObject()).SetAnchoredPosition({0.0f, -470.0f});
    handler->PrivacyPolicyButton = privacy->GetGameObject();
    handler->Keep(privacy->OnClick.Subscribe([handler] { handler->OpenPrivacyPolicy(); }));

    // The note has its own strip from 550 to 670, above the version line at 700, so showing it
    // moves nothing else. It stays hidden until OpenPrivacyPolicy fails to open the address.
    engine::GameObject* noteArea = UiLayout::Box(body, "PrivacyPolicyNoteArea", 20.0f, 550.0f, 820.0f, 120.0f);
    engine::Text* note = UiLayout::Label(*noteArea, "PrivacyPolicyNote", theme, "", theme.Sizes.Caption,
                                         theme.Colors.TextDark, engine::Text::Anchor::MiddleCenter);
    // The localized component is kept, not just the label, so that OpenPrivacyPolicy can put the
    // address into the URL parameter of the translated sentence.
    handler->PrivacyPolicyNoteText = UiLayout::Localize(*note, theme, "Settings_PrivacyNoBrowser", {{"URL", ""}});
    handler->PrivacyPolicyNote = noteArea;
    noteArea->SetActive(false);

    engine::GameObject* versionArea = UiLayout::Box(body, "VersionArea", 0.0f, 700.0f, 860.0f, 60.0f);
    handler->VersionText = UiLayout::Label(*versionArea, "VersionText", theme, "", theme.Sizes.Caption,
                                           theme.Colors.TextDim, engine::Text::Anchor::MiddleCenter);
    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

void SettingsWindowHandler::Construct(IAudioSwitch* audio, engine::IUrlOpener* urlOpener,
                                      const std::string& versionText, std::string privacyPolicyUrl) {
    _audioSwitch = audio;
    _urlOpener = urlOpener;
    _privacyPolicyUrl = std::move(privacyPolicyUrl);
    if (VersionText) VersionText->SetText(versionText);
    // Without an opener or an address the button would have nothing to do, so it is hidden. An
    // address of the wrong kind still shows it and is refused when it is pressed.
    if (PrivacyPolicyButton) PrivacyPolicyButton->SetActive(_urlOpener && !_privacyPolicyUrl.empty());
    if (MusicToggle)
        Keep(MusicToggle->OnValueChanged.Subscribe([this](bool on) {
            // The audio switch may be null; the toggle then still moves, but the change goes
            // nowhere.
            if (_audioSwitch) _audioSwitch->SetMusicIsOn(on);
        }));
    if (SoundToggle)
        Keep(SoundToggle->OnValueChanged.Subscribe([this](bool on) {
            if (_audioSwitch) _audioSwitch->SetSfxIsOn(on);
        }));
}

// Runs at opening so that the switches show the current audio state even if it was changed
// elsewhere. Setting them without notification keeps the values just read from being written
// straight back through the handlers from Construct. With no audio switch the toggles stay as they
// were.
void SettingsWindowHandler::OnWindowOpening() {
    if (!_audioSwitch) return;
    if (MusicToggle) MusicToggle->SetIsOnWithoutNotify(_audioSwitch->MusicIsOn());
    if (SoundToggle) SoundToggle->SetIsOnWithoutNotify(_audioSwitch->SfxIsOn());
}

void SettingsWindowHandler::OpenPrivacyPolicy() {
    if (!_urlOpener) return;
    // Only a web address goes to the system's opener: a setting must not be able to start anything else.
    const bool web = _privacyPolicyUrl.rfind("https://", 0) == 0 || _privacyPolicyUrl.rfind("http://", 0) == 0;
    if (!web) {
        engine::Log::Error("The privacy policy address is not a web address; it is not opened.");
        return;
    }
    // A true result means the address was opened, and the note is not needed.
    if (_urlOpener->OpenUrl(_privacyPolicyUrl)) return;
    // A desktop without a browser (or a machine without a display): the player can still read it elsewhere.
    if (PrivacyPolicyNoteText) PrivacyPolicyNoteText->SetParam("URL", _privacyPolicyUrl);
    if (PrivacyPolicyNote) PrivacyPolicyNote->SetActive(true);
}

}  // namespace game
