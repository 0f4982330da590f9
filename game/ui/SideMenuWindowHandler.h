#pragma once
#include <array>

#include "engine/tween/Tween.h"
#include "game/ui/GameWindow.h"

namespace engine {
class GameObject;
}

namespace game {

struct Theme;

// The menu that slides in from the right edge. Each entry closes the menu and
// opens one window; an entry whose window does not exist stays hidden. The skins
// and cross-promotion entries carry an "AttentionBadge" child, hidden.
class SideMenuWindowHandler : public GameWindow {
public:
    enum class Entry { Settings, HardCurrencyForVideo, DailyRewards, SkinsShop, CrossPromo, Achievements, Rating };
    static constexpr int EntryCount = 7;
    static constexpr float ClosedX = 550.0f;
    static constexpr float SlideSeconds = 0.25f;

    static SideMenuWindowHandler* Build(engine::GameObject& parent, const Theme& theme);

    // Shows the entry and makes it open `window`; null hides it again.
    void SetEntryWindow(Entry entry, IGameWindow* window);
    engine::GameObject* EntryObject(Entry entry) const { return _entries[static_cast<std::size_t>(entry)]; }
    // The entry's "AttentionBadge" child; null for entries without one.
    engine::GameObject* EntryBadge(Entry entry) const;

    void OpenWindow() override;
    void CloseWindow() override;
    std::string WindowName() const override { return "SideMenuWindowHandler"; }

    engine::GameObject* Panel = nullptr;

private:
    std::array<engine::GameObject*, EntryCount> _entries{};
    std::array<IGameWindow*, EntryCount> _windows{};
    engine::Tween _slide;
    // The panel's local x when open; "0" of the slide, measured from its right-edge anchor.
    float _restX = 0.0f;
};

}  // namespace game
