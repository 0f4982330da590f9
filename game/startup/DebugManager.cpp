/*
 * Builds a developer panel in code and turns what is typed into it into calls on the game's own
 * controllers. Build creates the widgets, stores their pointers in the component and subscribes
 * the taps; Construct must follow, since until then the actions that need a collaborator return
 * without effect. A tap on an action with typed input reads its fields, passes the text through a
 * static Parse function and goes on only if that returns a value. The save reset takes two steps,
 * and the active state of the confirmation row is the only record that the first one happened.
 */
#include "game/startup/DebugManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/core/WarningMessages.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

namespace {

constexpr float RowHeight = 100.0f;
// The pitch is the row height plus a gap of 16, so row 1 starts at 146 and row 8, the log, at 30 +
// 8 * 116 = 958.
constexpr float RowPitch = 116.0f;
constexpr float PanelWidth = 960.0f;
constexpr float PanelHeight = 1260.0f;

// Accepts a text only when from_chars consumes all of it: "12a" stops before the end, " 12" and
// "+12" fail at the first character, and a number too large for long long sets an error code. A
// leading minus is allowed, so callers check the range themselves before narrowing to int.
std::optional<long long> WholeNumber(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

float RowY(int row) { return 30.0f + static_cast<float>(row) * RowPitch; }

engine::Button* SlotButton(engine::GameObject& panel, const std::string& name, const Theme& theme,
                           UiLayout::ButtonStyle style, const char* term, float x, float y, float width) {
    engine::GameObject* slot = UiLayout::Box(panel, name + "Slot", x, y, width, RowHeight);
    return UiLayout::MakeButton(*slot, name, theme, style, term, {width, RowHeight});
}

engine::InputField* SlotField(engine::GameObject& panel, const std::string& name, const Theme& theme, float x, float y,
                              float width, const std::string& start, bool integer) {
    engine::GameObject* box = UiLayout::Box(panel, name, x, y, width, RowHeight);
    UiLayout::Picture(*box, theme, "progress_bar_bg", theme.Colors.BarBack);
    engine::GameObject* area = UiLayout::Box(*box, "TextArea", 16.0f, 0.0f, width - 32.0f, RowHeight);
    engine::Text* text = UiLayout::Label(*area, "Text", theme, start, theme.Sizes.Caption, theme.Colors.Text,
                                         engine::Text::Anchor::MiddleLeft);
    // The label lies over the field's box, so it must not catch the taps meant for the field.
    text->SetRaycastTarget(false);
    auto* field = box->AddComponent<engine::InputField>();
    field->SetTextComponent(text);
    if (integer) field->SetContentType(engine::InputField::ContentType::IntegerNumber);
    // Nine characters hold at most 999,999,999, which fits an int, and still leave room for the
    // longest useful entries: 1000000 crystals, or -1000 for a tournament setting.
    field->SetCharacterLimit(integer ? 9 : BigInt::MaxTextLength);
    field->SetText(start);
    return field;
}

}  // namespace

// Everything hangs under one stretched root that carries the component, so the toggle button and
// the frame rate stay visible while the panel, a separate child, is switched off. The lambdas hold
// the raw handler pointer, and their subscriptions are stored in that same handler through Keep.
DebugManager* DebugManager::Build(engine::GameObject& parent, const Theme& theme) {
    engine::GameObject* root = UiLayout::Stretched(parent, "DebugTools");
    auto* handler = root->AddComponent<DebugManager>();
    using Style = UiLayout::ButtonStyle;

    engine::Button* toggle = UiLayout::MakeIconButton(*root, "DebugToggleButton", theme, "icon_debug",
                                                      theme.Colors.ButtonGrey, {110.0f, 110.0f});
    auto& toggleRect = UiLayout::RectOf(*toggle->GetGameObject());
    // Bottom right, where the board's buttons leave the corner free.
    toggleRect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    toggleRect.SetAnchoredPosition({-75.0f, 130.0f});
    handler->ToggleButton = toggle->GetGameObject();
    handler->Keep(toggle->OnClick.Subscribe([handler] { handler->ToggleDebugUi(); }));

    engine::GameObject* panel = UiLayout::Box(*root, "DebugPanel", 60.0f, 400.0f, PanelWidth, PanelHeight);
    UiLayout::Picture(*panel, theme, "panel", theme.Colors.HudPanel, theme.Colors.HudPanel.WithAlpha(0.96f));
    handler->Panel = panel;

    // Each action is a member function pointer called on the handler, so a new button needs only a
    // slot and a public method without parameters.
    const auto onTap = [handler](engine::Button* button, void (DebugManager::*action)()) {
        handler->Keep(button->OnClick.Subscribe([handler, action] { (handler->*action)(); }));
    };
    onTap(SlotButton(*panel, "MoneyButton", theme, Style::Green, "Debug_Money", 30.0f, RowY(0), 430.0f),
          &DebugManager::GivePlayerFreeMoney);
    handler->BigIntToParse = SlotField(*panel, "BigIntToParse", theme, 480.0f, RowY(0), 450.0f, "1,000K", false);
    onTap(SlotButton(*panel, "HardCurrencyButton", theme, Style::Orange, "Debug_HardCurrency", 30.0f, RowY(1), 430.0f),
          &DebugManager::GivePlayerFreeHardCurrency);
    handler->HardCurrencyToAdd = SlotField(*panel, "HardCurrencyToAdd", theme, 480.0f, RowY(1), 450.0f, "100", true);
    onTap(SlotButton(*panel, "ExperienceButton", theme, Style::Blue, "Debug_Experience", 30.0f, RowY(2), 280.0f),
          &DebugManager::AddPlayerExp);
    onTap(SlotButton(*panel, "Warning1Button", theme, Style::Blue, "Debug_Warning1", 340.0f, RowY(2), 280.0f),
          &DebugManager::ShowWarningMessage1);
    onTap(SlotButton(*panel, "Warning2Button", theme, Style::Blue, "Debug_Warning2", 650.0f, RowY(2), 280.0f),
          &DebugManager::ShowWarningMessage2);
    onTap(SlotButton(*panel, "CompareButton", theme, Style::Blue, "Debug_Compare", 30.0f, RowY(3), 280.0f),
          &DebugManager::TestCompare);
    handler->BigInt11 = SlotField(*panel, "BigInt11", theme, 340.0f, RowY(3), 280.0f, "1,500K", false);
    handler->BigInt22 = SlotField(*panel, "BigInt22", theme, 650.0f, RowY(3), 280.0f, "2M", false);

    // The order is a contract: GenerateRankinigTable reads the fields by index and
    // ParseRankingInputs fills RankingInputs by the same index. Moving one name here without its
    // start value and its struct member would send a number to the wrong setting.
    static constexpr const char* RankingNames[] = {"GameItemUpperBonus",
                                                   "GameItemLowerBonus",
                                                   "GameItemLowestBot",
                                                   "DaysIntoTheTourney",
                                                   "OverpoweredBotsCount",
                                                   "OverpoweredBotsGameItemLevelUpperLimitBonus",
                                                   "OverpoweredBotsGameItemLevelLowerLimitBonus"};
    // These starts pass ParseRankingInputs as they are: 2 is not below -2, 4 is not below 2, the
    // lowest bot is 1 and the day is 0.
    static constexpr const char* RankingStarts[] = {"2", "-2", "1", "0", "3", "4", "2"};
    // Seven fields of 120 at a pitch of 130 run from x = 30 to 30 + 6 * 130 + 120 = 930, which
    // leaves a margin of 30 in the panel's 960.
    for (int i = 0; i < 7; ++i)
        handler->RankingFields[static_cast<std::size_t>(i)] =
            SlotField(*panel, RankingNames[i], theme, 30.0f + i * 130.0f, RowY(4), 120.0f, RankingStarts[i], true);
    engine::Button* ranking =
        SlotButton(*panel, "RankingButton", theme, Style::Green, "Debug_Ranking", 30.0f, RowY(5), 900.0f);
    handler->RankingButton = ranking->GetGameObject();
    onTap(ranking, &DebugManager::GenerateRankinigTable);

    onTap(SlotButton(*panel, "ResetSaveButton", theme, Style::Red, "Debug_ResetSave", 30.0f, RowY(6), 900.0f),
          &DebugManager::ResetSaveFile);
    handler->ResetConfirmation = UiLayout::Box(*panel, "ResetConfirmation", 0.0f, RowY(7), PanelWidth, RowHeight);
    onTap(SlotButton(*handler->ResetConfirmation, "ConfirmResetButton", theme, Style::Red, "Debug_ResetConfirm", 30.0f,
                     0.0f, 580.0f),
          &DebugManager::ConfirmResetSaveFile);
    onTap(SlotButton(*handler->ResetConfirmation, "CancelResetButton", theme, Style::Grey, "Debug_ResetCancel", 640.0f,
                     0.0f, 290.0f),
          &DebugManager::CancelResetSaveFile);
    handler->ResetConfirmation->SetActive(false);
    // The log takes the height left under row 8 less a margin of 30, that is 1260 - 958 - 30 =
    // 272; another row above it would shrink it by 116.
    engine::GameObject* logArea =
        UiLayout::Box(*panel, "LogArea", 30.0f, RowY(8), 900.0f, PanelHeight - RowY(8) - 30.0f);
    handler->LogText = UiLayout::Label(*logArea, "LogText", theme, "", theme.Sizes.Caption * 0.8f, theme.Colors.Text,
                                       engine::Text::Anchor::UpperLeft);
    handler->LogText->SetWrap(true);
    handler->LogText->SetRaycastTarget(false);
    engine::GameObject* fps =
        UiLayout::Place(*root, "FpsArea", {1.0f, 0.0f}, {1.0f, 0.0f}, {-20.0f, 200.0f}, {260.0f, 60.0f});
    handler->FpsText = UiLayout::Label(*fps, "FpsText", theme, "FPS: ", theme.Sizes.Caption, theme.Colors.Text,
                                       engine::Text::Anchor::MiddleRight, true);
    handler->FpsText->SetRaycastTarget(false);
    // The panel starts hidden, so the first ToggleDebugUi shows it.
    panel->SetActive(false);
    return handler;
}

void DebugManager::Construct(Collaborators collaborators) {
    _c = std::move(collaborators);
    // Tests the stored copy, because the parameter has just been moved from. Only the button is
    // hidden; the seven fields above it stay.
    if (RankingButton) RankingButton->SetActive(static_cast<bool>(_c.SetRankingSettings));
}

// Both limits are accepted, so "0" and "1000000" pass while "-1" and "1000001" are refused. The
// range is checked on the long long, before the cast could cut anything off.
std::optional<int> DebugManager::ParseHardCurrency(std::string_view text) {
    const auto value = WholeNumber(text);
    if (!value || *value < 0 || *value > MaxHardCurrencyToAdd) {
        engine::Log::Error(
            fmt::format("Debug: crystals to add must be a whole number from 0 to {}.", MaxHardCurrencyToAdd));
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// Checks the shape of the text before a BigInt is made from it. For "1,234K" the digit run ends at
// K and one letter is left, which passes; "K" fails for want of a leading digit, "1.5M" because
// the rest ".5M" is not all letters, and "5ABCD" because four characters follow the digits.
std::optional<BigInt> DebugManager::ParseMoney(std::string_view text) {
    // A big number's text: digits and group commas, then at most a magnitude name.
    const auto digitsEnd = std::find_if(
        text.begin(), text.end(), [](char c) { return !std::isdigit(static_cast<unsigned char>(c)) && c != ','; });
    // The empty test must come first, as front() on an empty text is undefined. The casts to
    // unsigned char are needed because the cctype functions do not accept negative values, which a
    // non-ASCII byte can give.
    const bool wellFormed =
        !text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) &&
        std::distance(digitsEnd, text.end()) <= 3 &&
        std::all_of(digitsEnd, text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    if (!wellFormed) {
        engine::Log::Error("Debug: money to add must be a big number such as 5000 or 1,234K.");
        return std::nullopt;
    }
    return BigInt(text);
}

// Works in two passes: first each text must be a number within -1000 to 1000, then the values are
// checked against each other. The first failure logs one message and ends the call, so a caller
// gets either a full set or nothing.
std::optional<DebugManager::RankingInputs> DebugManager::ParseRankingInputs(const std::array<std::string, 7>& texts) {
    std::array<int, 7> values{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto value = WholeNumber(texts[i]);
        if (!value || *value < -1000 || *value > 1000) {
            engine::Log::Error("Debug: every tournament setting must be a whole number from -1000 to 1000.");
            return std::nullopt;
        }
        values[i] = static_cast<int>(*value);
    }
    // Aggregate initialisation follows the declaration order of RankingInputs, so values[3]
    // becomes DaysIntoTheTourney only while that member stays fourth.
    const RankingInputs in{values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
    // Equal bonuses are allowed: 2 and 2 pass, 1 and 2 do not.
    if (in.GameItemUpperBonus < in.GameItemLowerBonus ||
        in.OverpoweredBotsGameItemLevelUpperLimitBonus < in.OverpoweredBotsGameItemLevelLowerLimitBonus) {
        engine::Log::Error("Debug: an upper level bonus below its lower one; the tournament is not changed.");
        return std::nullopt;
    }
    if (in.GameItemLowestBot < 1 || in.DaysIntoTheTourney < 0 || in.DaysIntoTheTourney > MaxDaysIntoTheTourney ||
        in.OverpoweredBotsCount < 0) {
        engine::Log::Error(
            "Debug: the lowest bot level starts at 1, the days run from 0 to 6 and the count is not negative.");
        return std::nullopt;
    }
    return in;
}

bool DebugManager::IsPanelShown() const { return Panel && Panel->ActiveSelf(); }
bool DebugManager::IsResetAsked() const { return ResetConfirmation && ResetConfirmation->ActiveSelf(); }

void DebugManager::ToggleDebugUi() {
    if (!Panel) return;
    Panel->SetActive(!Panel->ActiveSelf());
    // Runs on opening as well as on closing, so a reset question left unanswered is gone when the
    // panel is shown again.
    CancelResetSaveFile();
}

void DebugManager::GivePlayerFreeMoney() {
    if (!_c.PlayerInfo || !BigIntToParse) return;
    if (auto money = ParseMoney(BigIntToParse->GetText())) _c.PlayerInfo->AddMoneyNoMultipliers(*money, false);
}

void DebugManager::GivePlayerFreeHardCurrency() {
    if (!_c.PlayerInfo || !HardCurrencyToAdd) return;
    // No source: a developer's gift is not a player's income for analytics.
    if (auto crystals = ParseHardCurrency(HardCurrencyToAdd->GetText())) _c.PlayerInfo->AddHardCurrency(*crystals, "");
}

void DebugManager::ShowWarningMessage1() {
    if (_c.MainScreen) _c.MainScreen->ShowWarningMessage(WarningMessages::NoFlyingSlots, "");
}

void DebugManager::ShowWarningMessage2() {
    if (_c.MainScreen) _c.MainScreen->ShowWarningMessage(WarningMessages::NoFreePlatforms, "");
}

void DebugManager::AddPlayerExp() {
    if (_c.PlayerInfo) _c.PlayerInfo->AddExperience(ExperienceToAdd);
}

// Needs no collaborator and changes no game state; the result goes only to the log. Both texts are
// parsed before either is tested, so two bad entries give two error lines.
void DebugManager::TestCompare() {
    if (!BigInt11 || !BigInt22) return;
    const auto a = ParseMoney(BigInt11->GetText());
    const auto b = ParseMoney(BigInt22->GetText());
    if (!a || !b) return;
    engine::Log::Info("Compare(" + BigInt11->GetText() + ", " + BigInt22->GetText() +
                      "): " + std::to_string(a->CompareTo(*b)));
}

void DebugManager::GenerateRankinigTable() {
    if (!_c.SetRankingSettings) return;
    // A missing field leaves its text empty, which WholeNumber refuses, so an incomplete panel
    // cannot start a tournament.
    std::array<std::string, 7> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (RankingFields[i]) texts[i] = RankingFields[i]->GetText();
    if (auto inputs = ParseRankingInputs(texts)) _c.SetRankingSettings(*inputs);
}

// Leaves the save untouched; it only makes IsResetAsked true, which ConfirmResetSaveFile requires.
void DebugManager::ResetSaveFile() {
    if (ResetConfirmation) ResetConfirmation->SetActive(true);
}

void DebugManager::CancelResetSaveFile() {
    if (ResetConfirmation) ResetConfirmation->SetActive(false);
}

void DebugManager::ConfirmResetSaveFile() {
    // A direct call without the question on screen does nothing.
    if (!IsResetAsked()) return;
    // The question is withdrawn before anything else, so a second call stops at the check above.
    CancelResetSaveFile();
    // Without a save manager the game is not ended either, since nothing was cleared.
    if (!_c.Saves) return;
    _c.Saves->ClearSaveFile();
    // Quitting comes after the clear, and is skipped when no Quit was given.
    if (_c.Quit) _c.Quit();
}

}  // namespace game
