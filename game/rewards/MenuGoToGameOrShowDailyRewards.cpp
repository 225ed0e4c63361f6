/*
 * Turns the menu's play button into one of two flowchart messages, depending on whether the reward
 * calendar has a reward due.
 */
#include "game/rewards/MenuGoToGameOrShowDailyRewards.h"

#include "game/state/DailyCoinRewardManager.h"
#include "platform/engine/FieldChecks.h"
#include "platform/flowchart/Flowchart.h"

namespace game {

void MenuGoToGameOrShowDailyRewards::Describe(engine::TypeBuilder<MenuGoToGameOrShowDailyRewards>& type) {
    type.Field("flowchart", &MenuGoToGameOrShowDailyRewards::flowchart)
        .Operation("GoToGameOrShowDailyRewards", &MenuGoToGameOrShowDailyRewards::GoToGameOrShowDailyRewards)
        .Validation(&MenuGoToGameOrShowDailyRewards::Validate);
}

engine::Problem MenuGoToGameOrShowDailyRewards::Validate() const {
    return engine::checks::RequireObject(flowchart, "flowchart");
}

void MenuGoToGameOrShowDailyRewards::GoToGameOrShowDailyRewards() {
    // Asked before the flowchart is checked, so the calendar is brought up to date even when there
    // is no flowchart to send to.
    const bool due = DailyCoinRewardManager::RewardAvailable();
    if (flowchart) flowchart->SendMessage(due ? "ShowDailyRewards" : "GoToGame");
}

}  // namespace game
