/*
 * Chooses and places the message for a refused throw or a tap on a locked item. Both entry points
 * read the controller's current state when called and keep none of their own, so they must run
 * after the controller has dealt with the same input. ThrowRefused shows its text at the given
 * point, while ItemClicked works out a point from the tapped item's button or, for the next item
 * to unlock, reveals the cost details instead.
 */
#include "game/play/RefusalNotices.h"

#include "game/effects/FloatingNotice.h"
#include "game/play/GameMaster.h"
#include "game/play/ItemNames.h"
#include "game/state/GameProgress.h"
#include "platform/engine/FieldChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"

namespace game {

void RefusalNotices::Describe(engine::TypeBuilder<RefusalNotices>& type) {
    type.Field("gameMaster", &RefusalNotices::gameMaster)
        .Field("itemNames", &RefusalNotices::itemNames)
        .Field("notice", &RefusalNotices::notice)
        .Field("unlockCostDetails", &RefusalNotices::unlockCostDetails)
        .Field("ovenFullText", &RefusalNotices::ovenFullText)
        .Field("noMoneyText", &RefusalNotices::noMoneyText)
        .Field("unlockFirstPrefix", &RefusalNotices::unlockFirstPrefix)
        .Field("unlockFirstSuffix", &RefusalNotices::unlockFirstSuffix)
        .Operation("ItemClicked", &RefusalNotices::ItemClicked)
        .Validation(&RefusalNotices::Validate);
}

// The three references have different types, so the loop handles them through their common base
// and returns the first problem. The cost details are left out because they are optional.
engine::Problem RefusalNotices::Validate() const {
    for (const auto& [reference, field] : {std::pair<const engine::RefBase*, const char*>{&gameMaster, "gameMaster"},
                                           {&itemNames, "itemNames"},
                                           {&notice, "notice"}}) {
        if (auto problem = engine::checks::RequireObject(*reference, field)) {
            return problem;
        }
    }
    return std::nullopt;
}

void RefusalNotices::ThrowRefused(engine::Vector3 releasePoint) {
    if (!gameMaster || !notice) {
        return;
    }
    // The controller looks at capacity first, so a full oven is why even when the
    // money is short too.
    notice->ShowAt(releasePoint, gameMaster->RemainingCapacity() <= 0 ? ovenFullText : noMoneyText);
}

void RefusalNotices::ItemClicked(int index) {
    // The range tests come first so that the progress lookup is only made with a valid index. An
    // unlocked item has nothing to explain and ends here too.
    if (!gameMaster || index < 0 || index >= GameProgress::kItemCount ||
        GameProgress::GetMicrowaveableUnlocked(index)) {
        return;
    }
    if (index == gameMaster->unlockableIndex) {
        // The active dialog is the sign that the controller's handler opened it for this tap,
        // which is why that handler has to run first.
        if (unlockCostDetails && gameMaster->modalDialogPanel && gameMaster->modalDialogPanel->ActiveInHierarchy()) {
            unlockCostDetails->SetActive(true);
        }
        // Returns whether or not the dialog is open, so the next item to unlock never gets the
        // notice telling the player to unlock it first.
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    const auto* events = GetWorld().FindSystem<ui::EventSystem>();
    // The button list has its own length, so the index is checked against it as well as against
    // the item count.
    if (!notice || !itemNames || events == nullptr || at >= gameMaster->microwaveableButton.size() ||
        !gameMaster->microwaveableButton[at]) {
        return;
    }
    // The notice goes to the middle of the button's yMax edge: a button from x 100 to 300 with
    // yMax 80 gives the point (200, 80).
    const ui::Rect button = ui::ScreenRect(gameMaster->microwaveableButton[at]->Object(), events->Screen());
    notice->ShowAt({(button.xMin + button.xMax) * 0.5f, button.yMax, 0.0f},
                   unlockFirstPrefix + itemNames->Of(gameMaster->unlockableIndex) + unlockFirstSuffix);
}

}  // namespace game
