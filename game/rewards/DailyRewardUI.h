#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace flowchart {
class Flowchart;
}

namespace game {

class TextPostDailyRewardsCoinAmount;

/// The daily rewards screen: a window of five days of the streak with each day's coins, the current
/// day pulsing, laid out afresh each time the screen is enabled. Tells the flowchart what the player
/// chose, and credits the reward when the ad gate lets it through.
class DailyRewardUI final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "DailyRewardUI";
    static void Describe(engine::TypeBuilder<DailyRewardUI>& type);

    /// Panels in the window.
    static constexpr std::size_t kShownDays = 5;

    engine::Ref<TextPostDailyRewardsCoinAmount> textPostDailyRewardsCoinAmount;
    engine::Ref<flowchart::Flowchart> flowchart;
    /// Five of each, left to right; each panel carries an ImageEffectColorShift.
    std::vector<engine::Ref<ui::Text>> textDays;
    std::vector<engine::Ref<ui::Text>> textAmounts;
    std::vector<engine::Ref<engine::GameObject>> panelDays;
    std::vector<engine::Ref<ui::Image>> imageRewards;
    std::string imageNoReward;
    std::string imageReward;

    /// Sends "DailyRewardsOnClaim".
    void ClaimReward();
    /// Sends "DailyRewardsOnCancel".
    void CancelClaiming();
    /// Sends "DailyRewardsOnSkip" and stops the highlight; the reward stays due.
    void SkipReward();
    /// Credits the reward, hands the money before and after to the count label and sends
    /// "DailyRewardsOnClaimed". Called from the ad gate's frame, never from an ad callback.
    void VendReward();
    /// Sends "DailyRewardsOnError".
    void OnAdError();

    engine::Problem Validate() const;

protected:
    void OnEnable() override;

private:
    void LayOut();
    void SetHighlight(std::size_t panel, bool on);
    void Send(const std::string& message);
};

}  // namespace game
