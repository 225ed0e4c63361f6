/*
 * Steps the play scene by a fixed frame time and checks when the swipe and tap hints appear, how
 * they move and when they are finished for good. Throws drive both: they restart the swipe hint's
 * wait, the third completes it, and the third also brings up the tap hint. Completion is stored in
 * the preferences and outlasts a reopened scene, while the throw count belongs to one visit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/state/SavedKeys.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/play/PlayScene.h"

namespace play_testing {
namespace {

// Frames of an eighth of a second add up exactly: 16 make the 2 s wait, 12 a 1.5 s slide.
constexpr float kFrame = 0.125f;

class GuideTest : public PlayScene {
protected:
    void OpenForGuide() {
        NewPlayer(100.0f);
        // Opening already runs one frame of this length, so 15 further frames reach the 2 s at
        // which the swipe hint appears.
        Open(kFrame);
    }
    void Frames(int count) { test.Step(count, kFrame); }
    float SwipeX() { return test.Find("SwipeHint").GetTransform().Position().x; }
    float SwipeAlpha() { return On<ui::Image>("SwipeHint").color.a; }
    float TapX() {
        const auto& rect = On<ui::RectTransform>("TapHint");
        // The middle between the left and right offsets, which moves with the hint whatever its
        // width: offsets of 90 and 110 give 100.
        return (rect.offsetMin.x + rect.offsetMax.x) * 0.5f;
    }
    void Throw(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Asking whether a throw is allowed also counts as making it. A failed assertion here
            // leaves only this helper, and the calling test goes on.
            ASSERT_TRUE(Master().ThrowerCanThrow());
        }
    }
};

TEST_F(GuideTest, TheSwipeHintShowsAfterTheDelayAndSlidesFadingOverAndOver) {
    OpenForGuide();
    Frames(14);
    EXPECT_FALSE(Active("SwipeHint"));
    Frames(1);  // 2 s
    ASSERT_TRUE(Active("SwipeHint"));
    EXPECT_EQ(SwipeX(), 0.0f);
    EXPECT_EQ(SwipeAlpha(), 1.0f);
    EXPECT_EQ(On<ui::Image>("SwipeHint").color.r, 0.2f) << "the colour is kept, only the alpha fades";

    // Six of the twelve frames of a slide put the hint at half of its 3 units and half of its
    // alpha. Five more give 3 * 11 / 12 = 2.75.
    Frames(6);  // half way
    EXPECT_FLOAT_EQ(SwipeX(), 1.5f);
    EXPECT_FLOAT_EQ(SwipeAlpha(), 0.5f);
    Frames(5);
    EXPECT_FLOAT_EQ(SwipeX(), 2.75f);
    Frames(1);  // 1.5 s later the next slide starts over
    EXPECT_EQ(SwipeX(), 0.0f);
    EXPECT_EQ(SwipeAlpha(), 1.0f);
}

TEST_F(GuideTest, EachThrowHidesTheSwipeHintUntilTheThirdCompletesIt) {
    OpenForGuide();
    Frames(15);
    Throw();
    EXPECT_FALSE(Active("SwipeHint"));
    // The scene's own alpha is 0.5, unlike the 1 a slide starts with, so a colour left over from
    // the animation would be noticed.
    EXPECT_EQ(On<ui::Image>("SwipeHint").color.a, 0.5f) << "the authored colour is restored";
    // No opening frame helps this time, so the wait after a throw needs the full 16 frames: hidden
    // after 15, shown after one more.
    Frames(15);
    EXPECT_FALSE(Active("SwipeHint"));
    Frames(1);
    EXPECT_TRUE(Active("SwipeHint")) << "back after the delay";

    Throw(2);
    EXPECT_EQ(test.Prefs().GetInt(game::keys::kSwipeGuide), 1);
    // 40 frames are 5 s, well past the 2 s delay, so a hint still due would be visible by now.
    Frames(40);
    EXPECT_FALSE(Active("SwipeHint"));

    Open(kFrame);
    Frames(40);
    EXPECT_FALSE(Active("SwipeHint")) << "a completed hint never shows again";
}

TEST_F(GuideTest, ThrowsOfAnUnfinishedVisitDoNotCarryOver) {
    OpenForGuide();
    Frames(15);
    Throw(2);
    Open(kFrame);
    Frames(15);
    ASSERT_TRUE(Active("SwipeHint"));
    Throw(2);
    // The default of -1 tells a key that was never written from a stored 0. Four throws have been
    // made in total, but only two in this visit.
    EXPECT_EQ(test.Prefs().GetInt(game::keys::kSwipeGuide, -1), -1);
    Frames(16);
    EXPECT_TRUE(Active("SwipeHint"));
    Throw();
    EXPECT_EQ(test.Prefs().GetInt(game::keys::kSwipeGuide), 1);
}

TEST_F(GuideTest, AThrowDuringTheWaitCountsAndRestartsIt) {
    OpenForGuide();
    // With the opening frame this makes 8 of the 16 frames. The throw discards them, or the hint
    // would be showing before the next 15 are over.
    Frames(7);  // 1 s
    Throw();
    Frames(15);
    EXPECT_FALSE(Active("SwipeHint"));
    Frames(1);
    EXPECT_TRUE(Active("SwipeHint"));
    // The throw made during the wait was the first, so two more complete the three.
    Throw(2);
    EXPECT_EQ(test.Prefs().GetInt(game::keys::kSwipeGuide), 1);
}

TEST_F(GuideTest, TheTapHintComesWithTwoPlacesLeftAndGoesThereAndBack) {
    OpenForGuide();
    Throw(2);
    EXPECT_FALSE(Active("TapHint"));
    Throw();
    ASSERT_TRUE(Active("TapHint"));

    // The first frame only places the hint at 0, and each later one moves it by 25: two more give
    // 50, and another two give 100. On the way back three frames lead to 25 and one more to 0.
    Frames(1);
    EXPECT_EQ(TapX(), 0.0f);
    Frames(2);
    EXPECT_EQ(TapX(), 50.0f);
    Frames(2);  // 0.5 s: at the far end
    EXPECT_EQ(TapX(), 100.0f);
    EXPECT_EQ(On<ui::RectTransform>("TapHint").offsetMax.x - On<ui::RectTransform>("TapHint").offsetMin.x, 20.0f)
        << "moving keeps the hint's size";
    Frames(3);
    EXPECT_EQ(TapX(), 25.0f);
    Frames(1);  // 1 s: back at the start
    EXPECT_EQ(TapX(), 0.0f);
}

TEST_F(GuideTest, PressingStartCompletesTheTapHintEvenUnseen) {
    OpenForGuide();
    // Pressed before the hint has appeared, and still stored as completed. Three throws in the
    // next visit therefore no longer bring it up.
    Master().StartButtonClicked();
    EXPECT_EQ(test.Prefs().GetInt(game::keys::kTapGuide), 1);

    Open(kFrame);
    Throw(3);
    EXPECT_FALSE(Active("TapHint"));
    EXPECT_FALSE(Guide().tapGuideEnabled);
}

TEST_F(GuideTest, ADialogSuspendsTheHintsAndClosingItShowsOnlyThoseThatWereShowing) {
    // The swipe hint is marked as completed beforehand, so only the tap hint can be showing when
    // the dialog opens, and only it may return.
    test.Prefs().SetInt(game::keys::kSwipeGuide, 1);
    OpenForGuide();
    Throw(3);
    Frames(2);
    // Remembered before the dialog opens, to prove that the frames stepped behind it leave the
    // hint where it was.
    const float tapX = TapX();
    ASSERT_TRUE(Active("TapHint"));

    Master().MicrowaveableItemButtonClicked(1);  // the unlock prompt opens
    ASSERT_TRUE(Active("UnlockPrompt"));
    EXPECT_FALSE(Active("TapHint"));
    EXPECT_FALSE(Guide().Enabled());
    Frames(3);
    EXPECT_EQ(TapX(), tapX) << "nothing moves while suspended";

    Master().UnlockDialogOnCancel();
    EXPECT_TRUE(Active("TapHint"));
    EXPECT_FALSE(Active("SwipeHint"));
    EXPECT_TRUE(Guide().Enabled());
}

TEST_F(GuideTest, AGuideWithoutItsHintObjectsDoesNotLoad) {
    test.AddScene("NoHints", R"({ "objects": [ { "name": "Guide", "components": [ { "type": "GuideManager",
        "fields": { "swipeGuideAutoStart": true } } ] } ] })");
    // A hint object left out of the fields is reported by the loader as a problem with that field,
    // not met later while the scene runs.
    EXPECT_THAT(test.LoadScene("NoHints"), testing::HasSubstr("field \"swipeGuideImage\": must name an object"));
}

}  // namespace
}  // namespace play_testing
