/*
 * Puts the rewards components into the one global registry, with a Register call for each type.
 * The template argument alone says which type is meant, so a new component of this group needs its
 * own line here.
 */
#include "game/rewards/RewardsTypes.h"

#include "game/rewards/DailyRewardTexts.h"
#include "game/rewards/DailyRewardUI.h"
#include "game/rewards/DailyRewardsAdmobManager.h"
#include "game/rewards/MenuGoToGameOrShowDailyRewards.h"
#include "game/rewards/TextPostDailyRewardsCoinAmount.h"
#include "platform/engine/Registry.h"

namespace game {

void RegisterRewardsTypes() {
    engine::Registry& registry = engine::Registry::Global();
    registry.Register<MenuGoToGameOrShowDailyRewards>();
    registry.Register<DailyRewardUI>();
    registry.Register<DailyRewardIncreaseAmountText>();
    registry.Register<TextPostDailyRewardsCoinAmount>();
    registry.Register<TextPostDailyRewardsNextRewardsDuration>();
    registry.Register<DailyRewardsAdmobManager>();
}

}  // namespace game
