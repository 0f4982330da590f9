/*
 * Shows how many flight slots the player's level opens and how many are taken. Everything visible
 * is redrawn by Init, which runs on enabling, on a level-up, on an income upgrade and after each
 * change of the busy count. Init also works before Construct, since without a player it assumes
 * level 1 and the colour white.
 */
#include "game/board/FlyingSlotsHandler.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigsManager.h"
#include "game/economy/PlayerInfoController.h"

namespace game {

void FlyingSlotsHandler::Construct(PlayerInfoController& playerInfoController, const ConfigsManager* configsManager) {
    _player = &playerInfoController;
    _configs = configsManager;
    // The subscriptions are kept in fields because their callbacks use this object; OnDestroy
    // resets them so that no event reaches a widget that is gone.
    _levelUp = playerInfoController.OnLevelUp.Subscribe([this](int) { Init(); });
    _incomeUpgrade = playerInfoController.OnIncomeUpgradeChanged.Subscribe([this](float) { Init(); });
    Init();
}

void FlyingSlotsHandler::OnDestroy() {
    _levelUp.Reset();
    _incomeUpgrade.Reset();
}

int FlyingSlotsHandler::GetAvailableFlyinigSlotsCount() const {
    const int level = _player ? _player->PlayerLevel() : 1;
    // Level 1 gives 2 + 2 = 4 slots and each level adds one, until level 9 reaches the ceiling of
    // 10 + 2 = 12.
    return std::clamp(level + 1, 2, 10) + 2;
}

engine::Color FlyingSlotsHandler::ParseHtmlColor(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return engine::Color::Clear();
    // Alpha starts at 255, so the short form is opaque: "#FF8000" fills only the first three
    // parts, with 255, 128 and 0.
    std::uint8_t parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int value = 0;
        for (std::size_t k = 1; k <= 2; ++k) {
            const char c = text[i + k];
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return engine::Color::Clear();
            value = value * 16 + digit;
        }
        parts[i / 2] = static_cast<std::uint8_t>(value);
    }
    return engine::Color::FromRgba32(parts[0], parts[1], parts[2], parts[3]);
}

engine::Color FlyingSlotsHandler::CurrentColor() const {
    // The configured colour comes without the leading '#', which the parser insists on.
    if (_player && _configs && _configs->IsConfigsLoaded())
        return ParseHtmlColor("#" + _configs->GetColorForIncomeUpgradeLevel(_player->GetCurrentIncomeUpgradeLevel()));
    return ParseHtmlColor("#FFFFFF");
}

void FlyingSlotsHandler::Init() {
    const int available = GetAvailableFlyinigSlotsCount();
    int busy = _busy;
    // Only the local copy is capped for display; _busy keeps its value, so later StopFlying calls
    // still count down from the true number.
    if (busy > available) {
        engine::Log::Error(fmt::format("More flying slots are busy({}) than available({}).", busy, available));
        busy = available;
    }
    const engine::Color colour = CurrentColor();
    for (int i = 0; i < static_cast<int>(SlotImages.size()); ++i) {
        engine::Image* image = SlotImages[i];
        if (!image) continue;
        const bool shown = i < available;
        image->GetGameObject()->SetActive(shown);
        if (shown) {
            if (i < busy) {
                image->SetSprite(BusySprite);
                // Busy slots move to the end of the sibling order and free ones to the front, so
                // busy ones are drawn on top. With two busy of five, the order becomes 4, 3, 2, 0,
                // 1.
                image->GetTransform()->SetAsLastSibling();
            } else {
                image->SetSprite(FreeSprite);
                image->GetTransform()->SetAsFirstSibling();
            }
        }
        image->SetColor(colour);
    }
    if (CounterText) {
        CounterText->SetText(fmt::format("{}/{}", busy, available));
        CounterText->SetColor(colour);
    }
    if (FinishImage) FinishImage->SetColor(colour);
}

void FlyingSlotsHandler::StartFlying() {
    // At the limit the count stays as it is, and the call is only logged.
    if (_busy >= GetAvailableFlyinigSlotsCount()) {
        engine::Log::Error("All available flying slots are busy when system tries to increment it.");
        return;
    }
    ++_busy;
    Init();
}

void FlyingSlotsHandler::StopFlying() {
    if (_busy <= 0) {
        engine::Log::Error("There are not BusyFlyinigSlots when system tries to decrement it");
        return;
    }
    --_busy;
    Init();
}

}  // namespace game
