#pragma once

namespace game {

// How one day of the daily ladder looks.
enum class DailyRewardPanelState { Claimed = 0, CanBeClaimed = 1, CanNotBeClaimed = 2 };

}  // namespace game
