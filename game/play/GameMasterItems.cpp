// Item selection of the play controller: the item buttons and labels, which throws are allowed and
// paid, unlocking, and the unlock and cost dialogs.

#include <cstddef>

#include "game/effects/ColorFlash.h"
#include "game/effects/ExpandShrink2D.h"
#include "game/play/ComponentLookup.h"
#include "game/play/GameMaster.h"
#include "game/play/GuideManager.h"
#include "game/state/GameProgress.h"
#include "game/text/Language.h"
#include "game/text/NumberFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/NumberText.h"
#include "platform/engine/Service.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Text table entries.
constexpr int kCapacityPrefix = 0;
constexpr int kFreePrefix = 1;
constexpr int kCurrency = 2;
constexpr int kUnlockLabel = 3;
// The unlock prompt is put together as entry 6, the currency entry, the price, then entry 7; the
// cost dialog does the same with entries 9 and 10.
constexpr int kUnlockPromptPrefix = 6;
constexpr int kUnlockPromptSuffix = 7;
constexpr int kUnlockCostPrefix = 9;
constexpr int kUnlockCostSuffix = 10;

const engine::Color kSelectedColor{1.0f, 0.94509804f, 0.4862745f, 1.0f};
const engine::Color kUnselectedColor{0.95686275f, 0.95686275f, 0.95686275f, 1.0f};

// Must hold before At() is used to index a per-item array.
bool IsItem(int index) { return index >= 0 && index < GameProgress::kItemCount; }

// Does no range check: -1 would turn into the largest std::size_t.
std::size_t At(int index) { return static_cast<std::size_t>(index); }

// Gives null both for an index past the end and for an empty entry, so an image list may be
// shorter than the button list. SetShown takes that null and does nothing.
template <class T>
T* Element(const std::vector<engine::Ref<T>>& list, std::size_t index) {
    return index < list.size() ? list[index].Get() : nullptr;
}

void SetShown(ui::Image* image, bool shown) {
    if (image != nullptr) {
        image->SetEnabled(shown);
    }
}

void SetLabel(ui::Text* label, std::string text, engine::Color color) {
    if (label != nullptr) {
        label->text = std::move(text);
        label->color = color;
    }
}

}  // namespace

// Also works out which item can be unlocked next: the first locked one in button order. With items
// 0 and 1 unlocked and 2 and 3 locked, unlockableIndex becomes 2, button 2 shows the unlock image
// and button 3 the locked image. When nothing is locked, unlockableIndex keeps its old value,
// which UnlockNext allows for.
void GameMaster::DrawMicrowaveableItemButtons() {
    bool lockedBefore = false;
    for (std::size_t i = 0; i < microwaveableButton.size(); ++i) {
        const int item = static_cast<int>(i);
        const bool unlocked = GameProgress::GetMicrowaveableUnlocked(item);
        const bool firstLocked = !unlocked && !lockedBefore;
        if (firstLocked) {
            unlockableIndex = item;
        }
        // Updated only after firstLocked is worked out; the other way round no item would count as
        // the first locked one.
        lockedBefore = lockedBefore || !unlocked;
        SetShown(Element(microwaveableButtonItemImage, i), unlocked);
        SetShown(Element(microwaveableButtonLockedImage, i), !unlocked && !firstLocked);
        SetShown(Element(microwaveableButtonUnlockImage, i), firstLocked);
    }
}

void GameMaster::DrawMicrowaveButtonsSelection() {
    for (std::size_t i = 0; i < microwaveableButtonBaseImage.size(); ++i) {
        if (ui::Image* base = microwaveableButtonBaseImage[i].Get()) {
            // An index that matches no button leaves them all in the unselected colour.
            base->color = static_cast<int>(i) == throwObjectIndex ? kSelectedColor : kUnselectedColor;
        }
    }
}

void GameMaster::RefreshAllTexts() {
    RefreshMoneyText();
    RefreshCapacityText();
    RefreshInventoryText();
}

void GameMaster::RefreshMoneyText() {
    if (coinText) {
        // Coins counted in spawnedCoinCount are added for display only: 120 stored and 5 spawned
        // show as 125, while the stored amount stays 120.
        coinText->text = FormatN0(GameProgress::GetMoney() + static_cast<float>(spawnedCoinCount));
    }
}

void GameMaster::RefreshCapacityText() {
    if (capacityText) {
        capacityText->text = Language::GetString(kCapacityPrefix) + FormatN0(RemainingCapacity());
    }
}

// Label i belongs to item i and shows one of four things: the free throws left, the price of a
// throw, the unlock text on the next item to unlock, or nothing on items locked behind it. It
// reads unlockableIndex, so the buttons have to be drawn first after an unlock.
void GameMaster::RefreshInventoryText() {
    for (std::size_t i = 0; i < microwaveableInventoryText.size(); ++i) {
        ui::Text* label = microwaveableInventoryText[i].Get();
        const int item = static_cast<int>(i);
        if (GameProgress::GetMicrowaveableUnlocked(item)) {
            if (HasFreeThrow(item)) {
                SetLabel(label, Language::GetString(kFreePrefix) + std::to_string(remainingFreeMicrowaveables_[i]),
                         inventoryFreeColor);
            } else {
                SetLabel(label,
                         Language::GetString(kCurrency) + engine::FormatPlain(GameProgress::microwaveablesUsePrice[i]),
                         inventoryPriceColor);
            }
        } else if (item == unlockableIndex) {
            SetLabel(label, Language::GetString(kUnlockLabel), inventoryUnlockColor);
        } else {
            SetLabel(label, "", inventoryUnlockColor);
        }
    }
}

int GameMaster::RemainingCapacity() const { return GameProgress::GetCapacity() - thrownObjectCount_; }

// The count must lie between 1 and the item's free amount. With a free amount of 3, counts of 1 to
// 3 are free, while 0 and 4 are both charged.
bool GameMaster::HasFreeThrow(int item) const {
    const int remaining = remainingFreeMicrowaveables_[At(item)];
    return remaining >= 1 && remaining <= GameProgress::microwaveablesFreeAmount[At(item)];
}

// Only an unlocked item becomes the selection. The next unlockable item opens the unlock dialog,
// and items locked behind it just play the refusal sound and effect, so in both cases the earlier
// selection stays.
void GameMaster::MicrowaveableItemButtonClicked(int index) {
    if (!IsItem(index)) {
        engine::Service<engine::Log>::Get().Write("GameMaster: item button " + std::to_string(index) +
                                                  " is not an item");
        return;
    }
    if (GameProgress::GetMicrowaveableUnlocked(index)) {
        PlayMicrowaveableButtonClickSound();
        throwObjectIndex = index;
    } else if (index == unlockableIndex) {
        StartUnlockDialog();
    } else {
        PlayNotEnoughSound();
        if (ui::Image* base = Element(microwaveableButtonBaseImage, At(index))) {
            lookup::Enable<ButtonEffectLocked>(base->Object());
        }
    }
    DrawMicrowaveButtonsSelection();
}

void GameMaster::SetThrowObjectIndex(int index) { throwObjectIndex = index; }

// Not a plain query: a true result has already used up a free throw or money and one place of
// capacity, so call it once for each throw. Every refusal returns before the throw is counted.
bool GameMaster::ThrowerCanThrow() {
    const int item = throwObjectIndex;
    if (!IsItem(item)) {
        engine::Service<engine::Log>::Get().Write("GameMaster: the selected item " + std::to_string(item) +
                                                  " does not exist; the throw is refused");
        return false;
    }
    // Checked before any payment, so a throw refused for lack of room costs nothing.
    if (RemainingCapacity() <= 0) {
        ShowNoCapacity();
        return false;
    }
    // Free throws are used up first; money is asked for only when the item has none.
    if (HasFreeThrow(item)) {
        --remainingFreeMicrowaveables_[At(item)];
    } else {
        if (!GameProgress::UseMoney(GameProgress::microwaveablesUsePrice[At(item)])) {
            ShowNoMoney();
            return false;
        }
        // Set only by a paid throw, never by a free one.
        moneySpent_ = true;
    }
    ++thrownObjectCount_;
    RefreshAllTexts();
    if (guideManager) {
        guideManager->CompleteSwipeGuide();
        // The count already includes this throw: with a capacity of 10, the eighth throw leaves 2
        // and is the first to ask for the tap hint. Later throws ask again, which does not restart
        // a hint that is already moving.
        if (RemainingCapacity() <= 2) {
            guideManager->TapGuideMayStart();
        }
    }
    return true;
}

void GameMaster::ShowNoCapacity() {
    PlayNotEnoughSound();
    if (!capacityText) {
        return;
    }
    const engine::GameObject& label = capacityText->Object();
    lookup::Enable<TextEffectNotEnough>(label);
    if (auto* pulse = label.GetComponentInChildren<ButtonEffectExpandShrink2D>()) {
        pulse->SetEnabled(true);
    }
}

void GameMaster::ShowNoMoney() {
    PlayNotEnoughSound();
    if (coinText) {
        lookup::Enable<TextEffectNotEnough>(coinText->Object());
    }
}

// The other dialogs are closed before the hints are suspended, because HideModalDialog resumes
// them. The click handler calls this only when the clicked item equals unlockableIndex, so the
// price lookup has a valid index.
void GameMaster::StartUnlockDialog() {
    HideCapacityUpgradePrompt();
    HideQuitDialog();
    HideModalDialog();
    SuspendGuide();
    const float price = GameProgress::microwaveablesUnlockPrice[At(unlockableIndex)];
    // Only picks which dialog opens; no money is taken until UnlockNext.
    if (GameProgress::CanAfford(price)) {
        if (unlockPromptText) {
            unlockPromptText->text = Language::GetString(kUnlockPromptPrefix) + Language::GetString(kCurrency) +
                                     engine::FormatPlain(price) + Language::GetString(kUnlockPromptSuffix);
        }
        engine::SetActive(unlockPromptPanel, true);
        PlayQuestionSound();
    } else {
        ShowUnlockCostModalDialog();
    }
}

void GameMaster::UnlockDialogOnConfirm() {
    PlayPositiveClickSound();
    // Closed first: a payment that fails opens the cost dialog, which must keep the hints suspended.
    HideUnlockDialog();
    UnlockNext();
}

void GameMaster::UnlockDialogOnCancel() {
    PlayNegativeClickSound();
    HideUnlockDialog();
}

void GameMaster::HideUnlockDialog() {
    engine::SetActive(unlockPromptPanel, false);
    ResumeGuide();
}

// Takes the payment and unlocks in one go; if the payment fails the item stays locked and the cost
// dialog opens.
void GameMaster::UnlockNext() {
    const int item = unlockableIndex;
    // After the last unlock unlockableIndex still names that item, so this test keeps it from
    // being paid for twice.
    if (!IsItem(item) || GameProgress::GetMicrowaveableUnlocked(item)) {
        return;  // everything is unlocked already
    }
    if (!GameProgress::UseMoney(GameProgress::microwaveablesUnlockPrice[At(item)])) {
        ShowUnlockCostModalDialog();
        return;
    }
    // The order matters: drawing the buttons looks for the next locked item and so needs the new
    // state, and the texts then need the new unlockableIndex.
    GameProgress::SetMicrowaveableUnlocked(item, true);
    DrawMicrowaveableItemButtons();
    RefreshAllTexts();
}

// Reached from StartUnlockDialog when the price is too high and from UnlockNext when the payment
// fails. HideUnlockDialog resumes the hints, so SuspendGuide has to come after it.
void GameMaster::ShowUnlockCostModalDialog() {
    HideCapacityUpgradePrompt();
    HideUnlockDialog();
    SuspendGuide();
    PlayNegativeModalSound();
    if (modalDialogText) {
        modalDialogText->text = Language::GetString(kUnlockCostPrefix) + Language::GetString(kCurrency) +
                                FormatN0(GameProgress::microwaveablesUnlockPrice[At(unlockableIndex)]) +
                                Language::GetString(kUnlockCostSuffix);
    }
    engine::SetActive(modalDialogPanel, true);
}

void GameMaster::ModalDialogOnOK() {
    PlayNegativeClickSound();
    HideModalDialog();
}

// Also called by StartUnlockDialog, whether or not the dialog is open, so it must do no harm when
// there is nothing to close.
void GameMaster::HideModalDialog() {
    engine::SetActive(modalDialogPanel, false);
    ResumeGuide();
}

void GameMaster::SpecialItemSpawned() {
    PlaySpecialItemSound();
    // Objects are only switched on here; a second special item finds them active already.
    for (const auto& object : enableOnSpecialItemSpawn) {
        engine::SetActive(object, true);
    }
}

}  // namespace game
