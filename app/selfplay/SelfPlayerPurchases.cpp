// The bot's purchases in the play scene: the next item when the money allows, and capacity at the
// discount the network's ads give.
#include "app/runtime/Session.h"
#include "app/selfplay/SceneQueries.h"
#include "app/selfplay/SelfPlayer.h"
#include "game/play/CapacityUpgradeUI.h"
#include "game/play/GameMaster.h"
#include "game/state/GameProgress.h"

namespace selfplay {

namespace {

using game::GameProgress;

// The capacity prompt's price after its third discount ad.
constexpr float kDeepestCapacityDiscount = 0.05f;

}  // namespace

engine::Problem SelfPlayer::UnlockWhatIsAffordable() {
    for (;;) {
        game::GameMaster& gameMaster = *gameMaster_;
        const int next = gameMaster.unlockableIndex;
        if (next < 0 || next >= GameProgress::kItemCount || GameProgress::GetMicrowaveableUnlocked(next) ||
            !GameProgress::CanAfford(GameProgress::microwaveablesUnlockPrice[static_cast<std::size_t>(next)]) ||
            static_cast<std::size_t>(next) >= gameMaster.microwaveableButton.size()) {
            return std::nullopt;
        }
        if (auto problem = Click(gameMaster.microwaveableButton[static_cast<std::size_t>(next)]->Object(),
                                 "item button " + std::to_string(next))) {
            return problem;
        }
        if (!gameMaster.unlockPromptPanel || !gameMaster.unlockPromptPanel->ActiveInHierarchy()) {
            return "item button " + std::to_string(next) + " did not open the unlock dialog";
        }
        if (auto problem = ClickOperation(*gameMaster.unlockPromptPanel, "UnlockDialogOnConfirm")) {
            return problem;
        }
        if (!GameProgress::GetMicrowaveableUnlocked(next)) {
            return "confirming the unlock dialog did not unlock item " + std::to_string(next);
        }
    }
}

engine::Problem SelfPlayer::BuyCapacityWhenAffordable(CycleReport& report) {
    game::CapacityUpgradeUI* prompt = gameMaster_->capacityUpgradeUI.Get();
    const float cost = GameProgress::GetIncrementCapacityCost();
    if (prompt == nullptr || !GameProgress::CanAfford(cost - kDeepestCapacityDiscount * cost)) {
        return std::nullopt;
    }
    if (auto problem = ClickAnywhere("ShowPrompt")) {
        return problem;
    }
    // Each ad watched takes a step off; one the network does not fill, or that fails, ends the
    // hunt for discounts at what was earned so far.
    while (Shown(prompt->upgradeDiscountPanel)) {
        const int level = prompt->DiscountLevel();
        if (auto problem = WatchDiscountAd(*prompt)) {
            return problem;
        }
        if (prompt->DiscountLevel() == level) {
            break;
        }
        ++report.discountAds;
    }
    if (Shown(prompt->wideModalDialogPanel)) {
        // The dialog closes the prompt but keeps the discount earned.
        if (auto problem = ClickOperation(*prompt->wideModalDialogPanel, "HidePrompt")) {
            return problem;
        }
        if (auto problem = ClickAnywhere("ShowPrompt")) {
            return problem;
        }
    }
    const engine::Ref<engine::GameObject>& panel =
        Shown(prompt->upgradeDiscountPanel) ? prompt->upgradeDiscountPanel : prompt->upgradeNoDiscountPanel;
    if (!Shown(panel)) {
        return std::string("the capacity button did not open the prompt");
    }
    const float price = prompt->GetUpgradePrice();
    if (!GameProgress::CanAfford(price)) {
        return ClickOperation(*panel, "CancelButtonPressed");
    }
    const int capacity = GameProgress::GetCapacity();
    if (auto problem = ClickOperation(*panel, "UpgradeButtonPressed")) {
        return problem;
    }
    if (GameProgress::GetCapacity() != capacity + 1) {
        return "buying capacity for " + std::to_string(price) + " did not raise it from " + std::to_string(capacity);
    }
    report.capacityPrice = price;
    return std::nullopt;
}

engine::Problem SelfPlayer::WatchDiscountAd(game::CapacityUpgradeUI& prompt) {
    const int level = prompt.DiscountLevel();
    if (auto problem = ClickOperation(*prompt.upgradeDiscountPanel, "DiscountButtonPressed")) {
        return problem;
    }
    const long frameLimit = FramesFor(kAdLimitSeconds);
    for (long frame = 0; frame < frameLimit; ++frame) {
        if (Shown(prompt.wideModalDialogPanel)) {
            return std::nullopt;
        }
        if (prompt.DiscountLevel() != level && !session_.AdNetwork().FullScreenAdShowing()) {
            Frame();  // the prompt shows the new price from the frame after the reward
            return std::nullopt;
        }
        Frame();
    }
    return "the discount ad did not end within " + std::to_string(static_cast<int>(kAdLimitSeconds)) + " s";
}

}  // namespace selfplay
