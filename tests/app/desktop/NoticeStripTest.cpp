/*
 * Follows one notice from Show, through a scene load, to its removal once Advance has been given
 * more than kShownSeconds in total.
 */
#include <gtest/gtest.h>

#include "app/desktop/NoticeStrip.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(NoticeStrip, StaysAboveEverySceneForAFewSecondsThenGoes) {
    testing_support::TestWorld world;
    world.AddScene("Next", R"({"objects": [{"name": "Menu", "components": [{"type": "Canvas"}]}]})");
    desktop::NoticeStrip notice;
    // Shown before the scene loads, so that finding it afterwards proves it outlives the change.
    notice.Show(world.World(), "Your progress could not be saved (No space left on device).");
    ASSERT_EQ(world.LoadScene("Next"), "");

    engine::GameObject& strip = world.Find("Notice");
    EXPECT_GT(strip.GetComponent<ui::Canvas>()->sortingOrder,
              world.Find("Menu").GetComponent<ui::Canvas>()->sortingOrder);
    EXPECT_EQ(world.Find("Notice/Band/Text").GetComponent<ui::Text>()->text,
              "Your progress could not be saved (No space left on device).");

    // Stops half a second short of the limit; the later 1.0 takes the total half a second past it.
    notice.Advance(world.World(), desktop::NoticeStrip::kShownSeconds - 0.5);
    world.Step();
    EXPECT_NE(world.World().Find("Notice"), nullptr);
    notice.Advance(world.World(), 1.0);
    world.Step();
    EXPECT_FALSE(notice.Showing());
    EXPECT_EQ(world.World().Find("Notice"), nullptr);
}

}  // namespace
