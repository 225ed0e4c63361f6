#pragma once

namespace game {

/// Makes the menu's play choice, the daily rewards screen, its labels and its ad gate known to
/// content files.
void RegisterRewardsTypes();

}  // namespace game
