/*
 * Feeds arbitrary bytes to the configuration loader as one file at a time, while the other texts
 * come from the shipped folder. OneTextReplaced answers the loader's requests by name. A
 * configuration that loads is then queried with levels inside and outside its range; the results
 * are discarded, so the test is that loading and look-ups get through without crashing.
 */
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/ConfigsManager.h"
#include "game/core/FolderTextSource.h"
#include "fuzz/FuzzFolder.h"

namespace {

// The Dragons world's configuration with one of its texts replaced.
class OneTextReplaced final : public game::IConfigTextSource {
public:
    OneTextReplaced(std::string_view name, std::string_view text) : _name(name), _text(text) {}
    std::optional<std::string> GetTextAsset(std::string_view name) const override {
        if (name == _name) return std::string(_text);
        // Static, so the folder source is built once per process and not on each request.
        static const game::FolderTextSource shipped(PROJECT_SOURCE_ROOT "/content/dragons");
        return shipped.GetTextAsset(name);
    }

private:
    // Views, not copies: the file name and the fuzz input must outlive this source.
    std::string_view _name;
    std::string_view _text;
};

}  // namespace

// The input as "Balance.json" and as "GameItems.json" of a world, loaded as
// the main scene loads its configuration, then the look-ups the game makes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Each file gets its own run beside an intact copy of the other, so a failure to load one
    // cannot keep the other from being exercised.
    for (const auto name : {game::ConfigsManager::BalanceConfigFileName, game::ConfigsManager::GameItemsConfigFileName}) {
        const game::ConfigsManager configs{OneTextReplaced(name, text)};
        // Rejecting a damaged text is a normal outcome, and the look-ups need a loaded
        // configuration.
        if (!configs.IsConfigsLoaded()) continue;
        const int maxLevel = configs.GetPlayerMaxLevel();
        // Covers both edges: with a maximum level of 50, the last two values are 50 and 51.
        for (const int level : {-1, 0, 1, 2, 30, maxLevel, maxLevel + 1}) {
            (void)configs.GetGameItemConfigByLevel(level);
            (void)configs.GetPlayerLevelsInfoForLevel(level);
            (void)configs.GetPlayerExpRequiredForLevelUp(level);
            (void)configs.GetIncomeMultiplierFromUpgradeLevel(level);
            (void)configs.GetShopDiscountMultiplierFromUpgradeLevel(level);
            (void)configs.GetOfflineRewardPercentForHour(level);
            (void)configs.GetSpiteNameById(level);
        }
        (void)configs.GetLevelsWithRewards();
    }
    return 0;
}
