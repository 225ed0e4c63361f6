/*
 * Runs the prompt for one more unit of capacity, on one of two panels depending on whether a
 * further discount can be earned. Button presses and ad events change discountLevel_, which
 * decides the panel, its label, the price shown and the fraction passed to the purchase. A reward
 * only raises the level and sets a flag; OnFrame then redraws the prompt. Failure dialogs clear
 * the screen first but leave the level as it is.
 */
#include "game/play/CapacityUpgradeUI.h"

#include <utility>

#include "game/ads/AdmobRewardedAdManager.h"
#include "game/play/GameMaster.h"
#include "game/play/GuideManager.h"
#include "game/state/GameProgress.h"
#include "game/text/Language.h"
#include "game/text/NumberFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Text table entries.
constexpr int kPromptPrefix = 11;
constexpr int kPromptFor = 12;
constexpr int kCurrency = 13;
constexpr int kPromptSuffix = 14;
constexpr int kNotEnoughMoney = 23;
constexpr int kAdUnavailable = 34;
constexpr int kAdIncomplete = 35;

}  // namespace

void CapacityUpgradeUI::Describe(engine::TypeBuilder<CapacityUpgradeUI>& type) {
    type.Field("upgradeDiscountPanel", &CapacityUpgradeUI::upgradeDiscountPanel)
        .Field("upgradeNoDiscountPanel", &CapacityUpgradeUI::upgradeNoDiscountPanel)
        .Field("modalDialogPanel", &CapacityUpgradeUI::modalDialogPanel)
        .Field("modalDialogText", &CapacityUpgradeUI::modalDialogText)
        .Field("wideModalDialogPanel", &CapacityUpgradeUI::wideModalDialogPanel)
        .Field("wideModalDialogText", &CapacityUpgradeUI::wideModalDialogText)
        .Field("gameMaster", &CapacityUpgradeUI::gameMaster)
        .Field("guideManager", &CapacityUpgradeUI::guideManager)
        .Field("upgradeDiscountText", &CapacityUpgradeUI::upgradeDiscountText)
        .Field("upgradeNoDiscountText", &CapacityUpgradeUI::upgradeNoDiscountText)
        .Field("admobRewardedAdManager", &CapacityUpgradeUI::admobRewardedAdManager)
        .Operation("ShowPrompt", &CapacityUpgradeUI::ShowPrompt)
        .Operation("HidePrompt", &CapacityUpgradeUI::HidePrompt)
        .Operation("UpgradeButtonPressed", &CapacityUpgradeUI::UpgradeButtonPressed)
        .Operation("CancelButtonPressed", &CapacityUpgradeUI::CancelButtonPressed)
        .Operation("DiscountButtonPressed", &CapacityUpgradeUI::DiscountButtonPressed)
        .Operation("RewardedAdReady", &CapacityUpgradeUI::RewardedAdReady)
        .Operation("DiscountObtainedAfterAd", &CapacityUpgradeUI::DiscountObtainedAfterAd)
        .Operation("OnRewardedAdIncomplete", &CapacityUpgradeUI::OnRewardedAdIncomplete)
        .Operation("ShowRewardedAdUnavailableDialog", &CapacityUpgradeUI::ShowRewardedAdUnavailableDialog)
        .Validation(&CapacityUpgradeUI::Validate);
}

engine::Problem CapacityUpgradeUI::Validate() const {
    // The rebuild after a reward waits for the prompt's label to show the new price, so a prompt
    // without one would be rebuilt on every frame.
    const std::pair<bool, const char*> required[] = {
        {static_cast<bool>(upgradeDiscountPanel), "upgradeDiscountPanel"},
        {static_cast<bool>(upgradeNoDiscountPanel), "upgradeNoDiscountPanel"},
        {static_cast<bool>(upgradeDiscountText), "upgradeDiscountText"},
        {static_cast<bool>(upgradeNoDiscountText), "upgradeNoDiscountText"},
    };
    // Stops at the first missing reference, so several gaps are reported one at a time.
    for (const auto& [set, field] : required) {
        if (!set) {
            return "field \"" + std::string(field) + "\": the prompt needs it";
        }
    }
    return std::nullopt;
}

void CapacityUpgradeUI::ShowPrompt() {
    ClearTheScreen();
    ShowConfirmationPrompt();
}

void CapacityUpgradeUI::ClearTheScreen() {
    if (gameMaster) {
        gameMaster->HideQuitDialog();
        gameMaster->HideUnlockDialog();
    }
    // HidePrompt resumes the hints, so Suspend has to follow it; in the reverse order the hints
    // would run while the new panel is open.
    HidePrompt();
    if (guideManager) {
        guideManager->Suspend();
    }
}

void CapacityUpgradeUI::HidePrompt() {
    engine::SetActive(upgradeDiscountPanel, false);
    engine::SetActive(upgradeNoDiscountPanel, false);
    engine::SetActive(wideModalDialogPanel, false);
    if (gameMaster) {
        // The ordinary dialog belongs to the controller and is closed through it; only the wide
        // one is switched off here directly.
        gameMaster->HideModalDialog();
    }
    if (guideManager) {
        guideManager->Resume();
    }
}

void CapacityUpgradeUI::UpgradeButtonPressed() {
    if (gameMaster) {
        gameMaster->PlayPositiveClickSound();
    }
    HidePrompt();
    // The discount is spent by the press, whether the money suffices or not.
    const float discount = DiscountFraction();
    // The fraction is read before this reset; read afterwards, it would be 0 and the earned
    // discount would be lost.
    discountLevel_ = 0;
    if (GameProgress::IncrementCapacityLevel(discount)) {
        if (gameMaster) {
            gameMaster->RefreshAllTexts();
        }
    } else {
        // HidePrompt has resumed the hints by now; the dialog suspends them again by way of
        // ClearTheScreen.
        ShowNotEnoughMoneyModalDialog();
    }
}

void CapacityUpgradeUI::CancelButtonPressed() {
    if (gameMaster) {
        gameMaster->PlayNegativeClickSound();
    }
    discountLevel_ = 0;
    HidePrompt();
}

void CapacityUpgradeUI::DiscountButtonPressed() {
    if (gameMaster) {
        gameMaster->PlayPositiveClickSound();
    }
    // Only an ad the manager has reported loaded is shown; until then the player is asked to wait.
    if (rewardedAdReady_ && admobRewardedAdManager && admobRewardedAdManager->IsRewardedAdLoaded()) {
        // The prompt is left open here, so a reward that arrives through DiscountObtainedAfterAd
        // redraws it with the lower price.
        admobRewardedAdManager->ShowAd();
        return;
    }
    if (admobRewardedAdManager) {
        admobRewardedAdManager->ResetRetryCount();
        admobRewardedAdManager->LoadAd();
    }
    // The dialog closes the prompt but keeps discountLevel_, so opening the prompt again goes on
    // from the discount already earned.
    ShowRewardedAdUnavailableDialog();
}

// Stays set once raised; whether an ad is loaded at the moment of a press is asked of the manager
// each time.
void CapacityUpgradeUI::RewardedAdReady() { rewardedAdReady_ = true; }

void CapacityUpgradeUI::DiscountObtainedAfterAd() {
    // The limit is not applied here: ShowConfirmationPrompt keeps it by no longer offering the
    // discount button at maxDiscountLevel.
    ++discountLevel_;
    upgradeCostTextNeedsUpdate_ = true;
}

void CapacityUpgradeUI::OnRewardedAdIncomplete() { ShowRewardedAdIncompleteDialog(); }

void CapacityUpgradeUI::ShowRewardedAdUnavailableDialog() {
    ShowFailureDialog(wideModalDialogPanel, wideModalDialogText, kAdUnavailable);
}

void CapacityUpgradeUI::ShowRewardedAdIncompleteDialog() {
    ShowFailureDialog(wideModalDialogPanel, wideModalDialogText, kAdIncomplete);
}

void CapacityUpgradeUI::ShowNotEnoughMoneyModalDialog() {
    ShowFailureDialog(modalDialogPanel, modalDialogText, kNotEnoughMoney);
}

void CapacityUpgradeUI::ShowFailureDialog(const engine::Ref<engine::GameObject>& panel,
                                          const engine::Ref<ui::Text>& label, int textIndex) {
    // Must come before the panel is activated, because it closes the same dialogs this method
    // opens. The hints stay suspended until HidePrompt runs.
    ClearTheScreen();
    if (gameMaster) {
        gameMaster->PlayNegativeModalSound();
    }
    engine::SetActive(panel, true);
    if (label) {
        label->text = Language::GetString(textIndex);
    }
}

void CapacityUpgradeUI::OnFrame() {
    if (!upgradeCostTextNeedsUpdate_) {
        return;
    }
    const std::string text = GetPromptText();
    ShowConfirmationPrompt();
    // The flag is dropped once the label holds the expected text, which the call above has
    // normally just written, so one pass is enough. Without a label it is dropped as well.
    if (const ui::Text* label = PromptLabel(); label == nullptr || label->text == text) {
        upgradeCostTextNeedsUpdate_ = false;
    }
}

// Serves both the first opening and the redraw after a reward, so the question sound plays in both
// cases. It closes no dialogs; ShowPrompt does that beforehand.
void CapacityUpgradeUI::ShowConfirmationPrompt() {
    if (gameMaster) {
        gameMaster->PlayQuestionSound();
    }
    // Levels 0, 1 and 2 still offer an ad; at 3 the panel without the button takes over.
    const bool discountOffered = discountLevel_ < maxDiscountLevel;
    if (discountOffered && admobRewardedAdManager) {
        // Asking for an ad as the prompt appears gives it time to load before the discount button
        // is pressed.
        admobRewardedAdManager->LoadAdIfNoneReady();
    }
    // The other panel is switched off first; this matters on the third reward, when the redraw
    // moves from one panel to the other.
    engine::SetActive(discountOffered ? upgradeNoDiscountPanel : upgradeDiscountPanel, false);
    engine::SetActive(discountOffered ? upgradeDiscountPanel : upgradeNoDiscountPanel, true);
    if (ui::Text* label = PromptLabel()) {
        label->text = GetPromptText();
    }
}

ui::Text* CapacityUpgradeUI::PromptLabel() const {
    // This condition must match discountOffered in ShowConfirmationPrompt, or the text would go to
    // the label of the hidden panel.
    return discountLevel_ < maxDiscountLevel ? upgradeDiscountText.Get() : upgradeNoDiscountText.Get();
}

std::string CapacityUpgradeUI::GetPromptText() const {
    // Widening to 64 bits before adding one keeps the sum from overflowing a narrower type. The
    // price comes from GetUpgradePrice, so the text changes with each reward.
    return Language::GetString(kPromptPrefix) + FormatN0(std::int64_t{GameProgress::GetCapacity()} + 1) +
           Language::GetString(kPromptFor) + Language::GetString(kCurrency) + FormatN0(GetUpgradePrice()) +
           Language::GetString(kPromptSuffix);
}

float CapacityUpgradeUI::GetUpgradePrice() const {
    const float cost = GameProgress::GetIncrementCapacityCost();
    if (discountLevel_ <= 0) {
        return cost;
    }
    // Each step is taken from the full cost and not from the reduced price. For a cost of 100,
    // level 1 gives 97, level 2 gives 97 - 1 = 96 and level 3 gives 97 - 2 = 95.
    const float afterFirst = cost + cost * -discountBase;
    if (discountLevel_ == 1) {
        return afterFirst;
    }
    return afterFirst + cost * (static_cast<float>(discountLevel_ - 1) * -discountIncrement);
}

float CapacityUpgradeUI::DiscountFraction() const {
    if (discountLevel_ <= 0) {
        return 0.0f;
    }
    // Gives 0.03, 0.04 and 0.05 for levels 1 to 3. GetUpgradePrice works out the same steps on its
    // own, so change both together, or the prompt would quote a different discount from the one
    // passed to the purchase.
    return static_cast<float>(discountLevel_ - 1) * discountIncrement + discountBase;
}

}  // namespace game
