/*
 * Fills in a picture, a name and a missing amount for the next unlockable item each time the
 * object is enabled. OnEnable copies the controller's index into item_, which Item() hands on
 * after the dialog has closed, even if the controller has moved to another item.
 */
#include "game/play/UnlockItemDetails.h"

#include <cmath>

#include "game/play/GameMaster.h"
#include "game/play/ItemNames.h"
#include "game/play/ItemPicture.h"
#include "game/state/GameProgress.h"
#include "game/text/Language.h"
#include "game/text/NumberFormat.h"
#include "platform/engine/FieldChecks.h"
#include "platform/engine/GameObject.h"
#include "platform/render/TemplatePreview.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Index of the Language string put in front of the missing amount.
constexpr int kCurrency = 2;

}  // namespace

void UnlockItemDetails::Describe(engine::TypeBuilder<UnlockItemDetails>& type) {
    type.Field("gameMaster", &UnlockItemDetails::gameMaster)
        .Field("itemNames", &UnlockItemDetails::itemNames)
        .Field("picture", &UnlockItemDetails::picture)
        .Field("nameText", &UnlockItemDetails::nameText)
        .Field("shortfallText", &UnlockItemDetails::shortfallText)
        .Field("shortfallPrefix", &UnlockItemDetails::shortfallPrefix)
        .Field("shortfallSuffix", &UnlockItemDetails::shortfallSuffix)
        .Field("hideWithDialog", &UnlockItemDetails::hideWithDialog)
        .Validation(&UnlockItemDetails::Validate);
}

engine::Problem UnlockItemDetails::Validate() const {
    if (auto problem = engine::checks::RequireObject(gameMaster, "gameMaster")) {
        return problem;
    }
    if (auto problem = engine::checks::RequireObject(itemNames, "itemNames")) {
        return problem;
    }
    return engine::checks::RequireObject(picture, "picture");
}

void UnlockItemDetails::OnEnable() {
    if (!gameMaster) {
        return;
    }
    // Stored before the range check, so Item() can return an index outside the item range and its
    // callers must test it.
    item_ = gameMaster->unlockableIndex;
    if (item_ < 0 || item_ >= GameProgress::kItemCount) {
        return;
    }
    const auto index = static_cast<std::size_t>(item_);
    if (picture) {
        ShowItemPicture(*gameMaster, item_, *picture);
    }
    if (nameText && itemNames) {
        nameText->text = itemNames->Of(item_);
    }
    if (shortfallText) {
        // Rounded up so that a shortfall below one never reads as zero: a price of 500 with 499.5
        // in hand gives 0.5, shown as 1. Zero or less empties the label.
        const double missing = std::ceil(static_cast<double>(GameProgress::microwaveablesUnlockPrice[index]) -
                                         static_cast<double>(GameProgress::GetMoney()));
        shortfallText->text =
            missing > 0.0 ? shortfallPrefix + Language::GetString(kCurrency) + FormatN0(missing) + shortfallSuffix : "";
    }
}

void UnlockItemDetails::OnDisable() {
    // Switching off its own object keeps it hidden when the dialog reopens, until something
    // activates it again. An object being destroyed is left alone.
    if (hideWithDialog && !Object().IsDestroyed()) {
        Object().SetActive(false);
    }
}

}  // namespace game
