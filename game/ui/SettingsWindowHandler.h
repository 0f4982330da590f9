#pragma once
#include <string>

#include "game/ui/GameWindow.h"

namespace engine {
class GameObject;
class IUrlOpener;
class LocalizedText;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class IAudioSwitch;
struct Theme;

// Music and sound switches, the version, and the privacy policy.
class SettingsWindowHandler : public GameWindow {
public:
    static SettingsWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    // privacyPolicyUrl comes from the shipped settings; an address that is not a web page is never opened.
    void Construct(IAudioSwitch* audio, engine::IUrlOpener* urlOpener, const std::string& versionText,
                   std::string privacyPolicyUrl);
    void OpenPrivacyPolicy();

    std::string WindowName() const override { return "SettingsWindowHandler"; }

    engine::Toggle* MusicToggle = nullptr;
    engine::Toggle* SoundToggle = nullptr;
    engine::Text* VersionText = nullptr;
    engine::GameObject* PrivacyPolicyButton = nullptr;
    // Shown under the button when no browser could be opened: says so and gives the address.
    engine::GameObject* PrivacyPolicyNote = nullptr;
    engine::LocalizedText* PrivacyPolicyNoteText = nullptr;

protected:
    void OnWindowOpening() override;

private:
    IAudioSwitch* _audioSwitch = nullptr;
    engine::IUrlOpener* _urlOpener = nullptr;
    std::string _privacyPolicyUrl;
};

}  // namespace game
