/*
 * Drives the game master through a loaded play scene and reads back the item row, the labels, the
 * sounds and the saved progress. A test seeds the progress with NewPlayer, and with UnlockUpTo
 * where it needs more items, before Open, so the first drawing already reflects it. From then on
 * it calls the master's click and dialog handlers directly, as the buttons would. Money and
 * unlocks live in GameProgress, which a test may also change behind the scene's back. The last
 * test skips that setup and loads hand-written scenes for their error text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/state/SavedKeys.h"
#include "tests/game/play/PlayScene.h"

namespace play_testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The fractions are bytes divided by 255: 241 and 124 here, 244 in kUnselected.
const engine::Color kSelected{1.0f, 0.94509804f, 0.4862745f, 1.0f};
const engine::Color kUnselected{0.95686275f, 0.95686275f, 0.95686275f, 1.0f};
const engine::Color kFreeGreen{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

class ItemSelectionTest : public PlayScene {
protected:
    // Includes the given item and starts at 1, because item 0 can be thrown without any unlock.
    // UnlockUpTo(9) therefore leaves item 10 as the next one for sale.
    void UnlockUpTo(int item) {
        for (int i = 1; i <= item; ++i) {
            game::GameProgress::SetMicrowaveableUnlocked(i, true);
        }
    }
};

TEST_F(ItemSelectionTest, AFreshGameDrawsItemZeroSelectedAndItemOneUnlockable) {
    NewPlayer(10.0f);
    Open();

    EXPECT_EQ(Label("Coins"), "10");
    EXPECT_EQ(Label("Capacity"), "Capacity: 5");
    EXPECT_EQ(ItemLabel(0), "Free: 3");
    EXPECT_EQ(On<ui::Text>("Items/Item0/Label").color, kFreeGreen);
    // An item's label depends on its state: free throws or a price once unlocked, "Unlock" for the
    // next one for sale, and nothing for those behind it.
    EXPECT_EQ(ItemLabel(1), "Unlock");
    EXPECT_EQ(ItemLabel(2), "");
    EXPECT_EQ(ItemImage(0, "Base").color, kSelected);
    EXPECT_EQ(ItemImage(1, "Base").color, kUnselected);

    // The three images exclude one another: Picture for an unlocked item, Unlock for the one on
    // sale, Lock for those further on.
    EXPECT_TRUE(ItemImage(0, "Picture").Enabled());
    EXPECT_FALSE(ItemImage(0, "Lock").Enabled());
    EXPECT_FALSE(ItemImage(0, "Unlock").Enabled());
    EXPECT_FALSE(ItemImage(1, "Picture").Enabled());
    EXPECT_FALSE(ItemImage(1, "Lock").Enabled());
    EXPECT_TRUE(ItemImage(1, "Unlock").Enabled());
    EXPECT_TRUE(ItemImage(2, "Lock").Enabled());
    EXPECT_FALSE(ItemImage(2, "Unlock").Enabled());
    EXPECT_EQ(Master().unlockableIndex, 1);
}

TEST_F(ItemSelectionTest, FreeThrowsComeFirstThenEachThrowIsPaidUntilTheOvenIsFull) {
    NewPlayer(10.0f);
    Open();
    // These are read after the throw, so entry i describes the next one: the third free throw
    // already leaves "$1" on the label. Two of the five throws are paid, which takes the money
    // from 10 to 8.
    const char* labels[] = {"Free: 2", "Free: 1", "$1", "$1", "$1"};
    for (int i = 0; i < 5; ++i) {
        // Despite its name this is no mere query: a true result has already used up one place in
        // the oven and one free throw or the price. Calling it an extra time would change the
        // counts below.
        ASSERT_TRUE(Master().ThrowerCanThrow()) << "throw " << i + 1;
        EXPECT_EQ(Label("Capacity"), "Capacity: " + std::to_string(4 - i));
        EXPECT_EQ(ItemLabel(0), labels[i]);
    }
    EXPECT_EQ(On<ui::Text>("Items/Item0/Label").color, kBlack);
    EXPECT_EQ(game::GameProgress::GetMoney(), 8.0f);
    EXPECT_EQ(Label("Coins"), "8");

    EXPECT_FALSE(Master().ThrowerCanThrow()) << "the sixth throw does not fit, money or not";
    EXPECT_EQ(game::GameProgress::GetMoney(), 8.0f);
    EXPECT_EQ(Speaker().PlayingClip(), "short");
    // The refusal names its reason by which label is animated: here Capacity and its pulse, while
    // Coins stays still.
    EXPECT_TRUE(On<game::TextEffectNotEnough>("Capacity").Enabled());
    EXPECT_TRUE(On<game::ButtonEffectExpandShrink2D>("Capacity/Pulse").Enabled());
    EXPECT_FALSE(On<game::TextEffectNotEnough>("Coins").Enabled());
}

TEST_F(ItemSelectionTest, AThrowRefusedForMoneyCountsNothing) {
    NewPlayer(0.0f);
    Open();
    // The free throws need no money, so a balance of 0 first matters on the fourth call.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Master().ThrowerCanThrow());
    }
    EXPECT_FALSE(Master().ThrowerCanThrow());
    // Five places less three free throws leaves 2; the refused fourth call must not take a place
    // as well.
    EXPECT_EQ(Label("Capacity"), "Capacity: 2");
    EXPECT_TRUE(On<game::TextEffectNotEnough>("Coins").Enabled());
    EXPECT_FALSE(On<game::TextEffectNotEnough>("Capacity").Enabled());

    // Quitting asks for confirmation once a throw has been paid for, so an immediate QuitGame
    // shows that no paid throw was recorded.
    Master().QuitButtonClicked();
    EXPECT_THAT(Messages(), ElementsAre("QuitGame")) << "free and refused throws spend nothing";
}

TEST_F(ItemSelectionTest, AnUnlockedItemIsSelectedByItsButton) {
    NewPlayer(10.0f);
    UnlockUpTo(1);
    Open();
    Master().MicrowaveableItemButtonClicked(1);

    EXPECT_EQ(Master().throwObjectIndex, 1);
    EXPECT_EQ(ItemImage(1, "Base").color, kSelected);
    EXPECT_EQ(ItemImage(0, "Base").color, kUnselected);
    EXPECT_EQ(Speaker().PlayingClip(), "click");

    // Item 1 has its own terms, two free throws and then $2 each, so the third throw below brings
    // 10 down to 8.
    EXPECT_EQ(ItemLabel(1), "Free: 2");
    ASSERT_TRUE(Master().ThrowerCanThrow());
    ASSERT_TRUE(Master().ThrowerCanThrow());
    EXPECT_EQ(ItemLabel(1), "$2");
    ASSERT_TRUE(Master().ThrowerCanThrow());
    EXPECT_EQ(game::GameProgress::GetMoney(), 8.0f);
    EXPECT_EQ(ItemLabel(0), "Free: 3") << "each item has its own free throws";
}

TEST_F(ItemSelectionTest, ALockedItemBehindTheUnlockableOneOnlyShakes) {
    // With this much money the refusal can't be about the price; item 3 is refused because item 1
    // is still the one on sale.
    NewPlayer(10000.0f);
    Open();
    Master().MicrowaveableItemButtonClicked(3);

    EXPECT_EQ(Master().throwObjectIndex, 0);
    EXPECT_EQ(ItemImage(0, "Base").color, kSelected);
    EXPECT_EQ(Speaker().PlayingClip(), "short");
    EXPECT_TRUE(On<game::ButtonEffectLocked>("Items/Item3/Base").Enabled());
    EXPECT_FALSE(Active("UnlockPrompt"));
    EXPECT_FALSE(Active("Modal"));
}

TEST_F(ItemSelectionTest, ShortOfTheUnlockPriceTheCostIsShown) {
    // One short of the $50 price, the nearest whole amount that must still be refused.
    NewPlayer(49.0f);
    Open();
    Master().MicrowaveableItemButtonClicked(1);

    EXPECT_FALSE(Active("UnlockPrompt"));
    EXPECT_TRUE(Active("Modal"));
    EXPECT_EQ(Label("Modal/Text"), "It costs $50 to unlock this.");
    EXPECT_EQ(Speaker().PlayingClip(), "sorry");

    Master().ModalDialogOnOK();
    EXPECT_FALSE(Active("Modal"));
    EXPECT_EQ(Speaker().PlayingClip(), "no");
}

TEST_F(ItemSelectionTest, ConfirmingAnUnlockPaysAndMovesOnToTheNextItem) {
    // Exactly the price is enough and leaves 0, the other side of the limit tested with 49.
    NewPlayer(50.0f);
    Open();
    Master().MicrowaveableItemButtonClicked(1);
    EXPECT_TRUE(Active("UnlockPrompt"));
    EXPECT_EQ(Label("UnlockPrompt/Text"), "Unlock for $50?");
    EXPECT_EQ(Speaker().PlayingClip(), "ask");

    // The click only opened the prompt; the payment, the saved unlock and the redrawing of both
    // items happen in this call.
    Master().UnlockDialogOnConfirm();
    EXPECT_FALSE(Active("UnlockPrompt"));
    EXPECT_EQ(game::GameProgress::GetMoney(), 0.0f);
    EXPECT_TRUE(game::GameProgress::GetMicrowaveableUnlocked(1));
    EXPECT_EQ(game::GameProgress::GetUnlockedCutsceneLevel(), 1);
    // The item for sale moves from 1 to 2, so item 2 trades its lock for the unlock image without
    // a reload.
    EXPECT_EQ(Master().unlockableIndex, 2);
    EXPECT_EQ(ItemLabel(1), "Free: 2");
    EXPECT_EQ(ItemLabel(2), "Unlock");
    EXPECT_TRUE(ItemImage(1, "Picture").Enabled());
    EXPECT_TRUE(ItemImage(2, "Unlock").Enabled());
    EXPECT_FALSE(ItemImage(2, "Lock").Enabled());
    EXPECT_EQ(Master().throwObjectIndex, 0) << "the selection stays";
}

TEST_F(ItemSelectionTest, TheLastItemsPricesReadWithAndWithoutGroupSeparators) {
    // One short of item 10's price, so the first click gives the cost dialog and, after the
    // top-up, the second gives the prompt. The cost dialog and the coin label group thousands,
    // while the prompt writes the same 13000 plain.
    NewPlayer(12999.0f);
    UnlockUpTo(9);
    Open();
    Master().MicrowaveableItemButtonClicked(10);
    EXPECT_EQ(Label("Modal/Text"), "It costs $13,000 to unlock this.");
    EXPECT_EQ(Label("Coins"), "12,999");

    Master().ModalDialogOnOK();
    game::GameProgress::SetMoney(13000.0f);
    Master().MicrowaveableItemButtonClicked(10);
    EXPECT_EQ(Label("UnlockPrompt/Text"), "Unlock for $13000?");
}

TEST_F(ItemSelectionTest, AConfirmationWhosePaymentFailsEndsInTheCostDialogWithTheHintsSuspended) {
    NewPlayer(50.0f);
    Open();
    // Sixteen steps of 0.125 s make 2 s of waiting.
    test.Step(16, 0.125f);  // the swipe hint is showing
    ASSERT_TRUE(Active("SwipeHint"));
    Master().MicrowaveableItemButtonClicked(1);
    game::GameProgress::SetMoney(20.0f);  // spent elsewhere while the dialog was open
    // The balance is checked again on confirming, not just when the prompt opens. With 20 against
    // a price of 50 nothing is taken or unlocked, and the cost dialog replaces the prompt.
    Master().UnlockDialogOnConfirm();

    EXPECT_FALSE(game::GameProgress::GetMicrowaveableUnlocked(1));
    EXPECT_EQ(game::GameProgress::GetMoney(), 20.0f);
    EXPECT_FALSE(Active("UnlockPrompt"));
    EXPECT_TRUE(Active("Modal"));
    EXPECT_EQ(Label("Modal/Text"), "It costs $50 to unlock this.");
    EXPECT_FALSE(Active("SwipeHint"));
    EXPECT_FALSE(Guide().Enabled());
}

// An edited save whose money is not a number, with a guard to match: the dialogs and the payments
// agree that it buys nothing, and it is never written back.
TEST_F(ItemSelectionTest, MoneyThatIsNotANumberPaysForNoThrowAndNoUnlock) {
    // Every ordered comparison with NaN is false, so a check phrased as "money is less than the
    // price" would let a purchase through. The refusals below pin the opposite outcome.
    NewPlayer(std::numeric_limits<float>::quiet_NaN());
    Open();
    EXPECT_EQ(Label("Coins"), "0");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Master().ThrowerCanThrow()) << "free throw " << i + 1;
    }
    EXPECT_FALSE(Master().ThrowerCanThrow());
    EXPECT_TRUE(On<game::TextEffectNotEnough>("Coins").Enabled());

    Master().MicrowaveableItemButtonClicked(1);
    EXPECT_FALSE(Active("UnlockPrompt"));
    EXPECT_EQ(Label("Modal/Text"), "It costs $50 to unlock this.");
    Master().ModalDialogOnOK();
    // Confirming without an open prompt bypasses the check made on the click, so the payment
    // itself has to refuse.
    Master().UnlockDialogOnConfirm();
    EXPECT_FALSE(game::GameProgress::GetMicrowaveableUnlocked(1));
    // NaN is unequal even to itself, so the stored value is tested with isnan; a balance rewritten
    // as 0 would fail here.
    EXPECT_TRUE(std::isnan(test.Prefs().GetFloat(game::keys::kMoney)));
}

TEST_F(ItemSelectionTest, SelectionsAndButtonsOutsideTheItemRowAreRefused) {
    NewPlayer(100.0f);
    Open();
    // Items run from 0 to 10, so 11 is the first index past the row. The setter stores it as
    // given, and the refusal comes at the throw, before capacity or money is touched.
    Master().SetThrowObjectIndex(11);
    EXPECT_EQ(Master().throwObjectIndex, 11);
    EXPECT_FALSE(Master().ThrowerCanThrow());
    EXPECT_EQ(Label("Capacity"), "Capacity: 5");
    EXPECT_EQ(game::GameProgress::GetMoney(), 100.0f);

    // One index beyond each end of the row; neither click may move the selection.
    Master().MicrowaveableItemButtonClicked(-1);
    Master().MicrowaveableItemButtonClicked(11);
    EXPECT_EQ(Master().throwObjectIndex, 11);
    EXPECT_TRUE(test.Log().Contains("item button 11 is not an item"));
}

TEST_F(ItemSelectionTest, WithEveryItemUnlockedAConfirmationChargesNothing) {
    NewPlayer(20000.0f);
    UnlockUpTo(10);
    Open();
    // Item 10 has no free throws, so its label starts at the price.
    EXPECT_EQ(ItemLabel(10), "$8");
    Master().UnlockDialogOnConfirm();
    EXPECT_EQ(game::GameProgress::GetMoney(), 20000.0f);
}

TEST_F(ItemSelectionTest, ASpecialItemIsCelebrated) {
    NewPlayer(10.0f);
    Open();
    Master().SpecialItemSpawned();
    EXPECT_TRUE(Active("Celebration"));
    EXPECT_EQ(Speaker().PlayingClip(), "special");
}

TEST_F(ItemSelectionTest, ALoadMustNotNameMoreButtonsThanItemsNorListsOfOtherLengths) {
    // LoadScene returns the error text. The same button listed twelve times still counts as
    // twelve, since the length of the list is what is compared with the 11 items.
    test.AddScene("TooMany", R"({ "objects": [ { "name": "Flowchart", "components": [ { "type": "Flowchart" } ] },
        { "name": "B", "components": [ { "type": "Button" } ] },
        { "name": "Master", "components": [ { "type": "GameMaster", "fields": { "flowchart": "Flowchart",
            "microwaveableButton": ["B", "B", "B", "B", "B", "B", "B", "B", "B", "B", "B", "B"] } } ] } ] })");
    EXPECT_THAT(test.LoadScene("TooMany"), testing::HasSubstr("12 buttons, but the game has only 11 items"));

    // Two buttons, one inventory text and no base image: the report names the base image list with
    // its 0 entries, not the text list that is also too short.
    test.AddScene("Uneven", R"({ "objects": [ { "name": "Flowchart", "components": [ { "type": "Flowchart" } ] },
        { "name": "B", "components": [ { "type": "Button" }, { "type": "Text" } ] },
        { "name": "Master", "components": [ { "type": "GameMaster", "fields": { "flowchart": "Flowchart",
            "microwaveableButton": ["B", "B"], "microwaveableInventoryText": ["B"] } } ] } ] })");
    EXPECT_THAT(test.LoadScene("Uneven"), testing::HasSubstr("field \"microwaveableButtonBaseImage\": 0 entries"));

    test.AddScene("NoFlowchart", R"({ "objects": [ { "name": "Master", "components": [ { "type": "GameMaster",
        "fields": { "throwObjectIndex": 0 } } ] } ] })");
    EXPECT_THAT(test.LoadScene("NoFlowchart"), testing::HasSubstr("field \"flowchart\""));
}

}  // namespace
}  // namespace play_testing
