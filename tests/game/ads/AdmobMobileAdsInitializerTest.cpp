#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/ads/AdsScene.h"

namespace ads_testing {
namespace {

using game::AdmobStatic;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InitializerTest : public AdsScene {
protected:
    /// A scene of its own with an initializer, run up to its first frame.
    void OpenScene() {
        Load(R"({"name": "Startup", "components": [{"type": "AdmobMobileAdsInitializer", "fields": {
            "runIfWasntInitialized": )" +
             Reports("wasnt") + R"(, "runIfAlreadyInitialized": )" + Reports("already") + R"(, "alwaysRun": )" +
             Reports("always") + "}}]}");
        test.Step();
    }
};

TEST_F(InitializerTest, StartsTheSdkOncePerProcessAndReportsReadinessToLaterScenes) {
    OpenScene();
    EXPECT_THAT(Events(), ElementsAre("always"));
    ASSERT_EQ(sdk.initializations.size(), 1u);
    EXPECT_TRUE(AdmobStatic::mobileAdsInitializing);

    OpenScene();  // while the first start is pending
    EXPECT_THAT(Events(), IsEmpty());
    EXPECT_FALSE(AdmobStatic::mobileAdsInitializing);
    EXPECT_EQ(sdk.initializations.size(), 1u);

    OpenScene();
    EXPECT_THAT(Events(), ElementsAre("always"));
    ASSERT_EQ(sdk.initializations.size(), 2u) << "the third scene starts again";

    sdk.initializations[0]();  // the first scene is gone: only the flags hear it
    EXPECT_TRUE(AdmobStatic::mobileAdsInitialized);
    EXPECT_FALSE(AdmobStatic::mobileAdsInitializing);
    EXPECT_THAT(Events(), IsEmpty());
    sdk.initializations[1]();
    sdk.initializations[1]();
    EXPECT_THAT(Events(), ElementsAre("wasnt")) << "once, however often the SDK reports";

    OpenScene();
    EXPECT_THAT(Events(), ElementsAre("already", "always"));
    EXPECT_EQ(sdk.initializations.size(), 2u);
}

}  // namespace
}  // namespace ads_testing
