#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace ui {
class Text;
}

namespace game {

class AdmobRewardedAdManager;
class GameMaster;
class GuideManager;

/// The prompt that buys one more unit of oven capacity. Each rewarded ad watched while it is open
/// takes a further step off the price (3 %, 4 %, 5 %); after the third only the panel without the
/// discount button is shown. The earned discount lives only while the prompt is open: Upgrade spends
/// it, succeed or fail, Cancel drops it, the ad failure dialogs keep it. The prompt plays the play
/// controller's sounds, closes its dialogs and suspends the tutorial hints while open.
class CapacityUpgradeUI final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "CapacityUpgradeUI";
    static void Describe(engine::TypeBuilder<CapacityUpgradeUI>& type);

    /// The prompt with the discount button, shown while another discount can be earned.
    engine::Ref<engine::GameObject> upgradeDiscountPanel;
    /// The prompt without it, shown once the discount is at its deepest.
    engine::Ref<engine::GameObject> upgradeNoDiscountPanel;
    /// The play controller's ordinary dialog, for "not enough money".
    engine::Ref<engine::GameObject> modalDialogPanel;
    engine::Ref<ui::Text> modalDialogText;
    /// A wider dialog for the ad failures, whose longer texts need the room.
    engine::Ref<engine::GameObject> wideModalDialogPanel;
    engine::Ref<ui::Text> wideModalDialogText;
    engine::Ref<GameMaster> gameMaster;
    engine::Ref<GuideManager> guideManager;
    engine::Ref<ui::Text> upgradeDiscountText;
    engine::Ref<ui::Text> upgradeNoDiscountText;
    engine::Ref<AdmobRewardedAdManager> admobRewardedAdManager;

    /// Opens the prompt over whatever dialog of the controller is open.
    void ShowPrompt();
    /// Closes the prompt and every dialog it opened; the controller calls it too.
    void HidePrompt();
    void UpgradeButtonPressed();
    void CancelButtonPressed();
    /// Shows an ad for a further discount, or says none is ready and asks for one.
    void DiscountButtonPressed();
    /// The ad manager has an ad; until the first, the discount button says none is ready.
    void RewardedAdReady();
    /// The ad's reward was earned: one step more off, shown from the next frame.
    void DiscountObtainedAfterAd();
    /// The ad was closed before its end.
    void OnRewardedAdIncomplete();
    void ShowRewardedAdUnavailableDialog();

    /// Ads watched for the prompt that is open, 0 to maxDiscountLevel.
    std::int32_t DiscountLevel() const { return discountLevel_; }
    /// The price of the next capacity level at the discount level now earned.
    float GetUpgradePrice() const;

    engine::Problem Validate() const;

protected:
    /// Rebuilds the prompt after a reward: the ad's events come between frames, the prompt is
    /// redrawn on the next one.
    void OnFrame() override;

private:
    static constexpr float discountBase = 0.03f;
    static constexpr float discountIncrement = 0.01f;
    static constexpr std::int32_t maxDiscountLevel = 3;

    /// Closes the controller's dialogs and this prompt and holds the hints, before a panel opens.
    void ClearTheScreen();
    void ShowConfirmationPrompt();
    void ShowRewardedAdIncompleteDialog();
    void ShowNotEnoughMoneyModalDialog();
    void ShowFailureDialog(const engine::Ref<engine::GameObject>& panel, const engine::Ref<ui::Text>& label,
                           int textIndex);
    std::string GetPromptText() const;
    ui::Text* PromptLabel() const;
    float DiscountFraction() const;

    bool upgradeCostTextNeedsUpdate_ = false;
    bool rewardedAdReady_ = false;
    std::int32_t discountLevel_ = 0;
};

}  // namespace game
