/*
 * Checks how AdmobStatic reads the ad identifiers from JSON text or from a file. Both ways return
 * std::nullopt on success and otherwise a message that begins with the file's name. The
 * identifiers are static and outlive a single test, so a test that compares them first parses
 * known good settings.
 */
#include "game/ads/AdmobStatic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::AdmobStatic;

constexpr const char* kGood = R"({"appId": "house~app", "rewardedAdUnitId": "house/rewarded",
    "interstitialAdUnitId": "house/interstitial", "bannerAdUnitId": "house/banner"})";

TEST(AdmobStaticTest, ReadsTheFourIdentifiers) {
    ASSERT_EQ(AdmobStatic::ParseSettings(kGood, "ads.json"), std::nullopt);
    EXPECT_EQ(AdmobStatic::appId(), "house~app");
    EXPECT_EQ(AdmobStatic::rewardedAdUnitId(), "house/rewarded");
    EXPECT_EQ(AdmobStatic::interstitialAdUnitId(), "house/interstitial");
    EXPECT_EQ(AdmobStatic::bannerAdUnitId(), "house/banner");
}

TEST(AdmobStaticTest, BadSettingsNameFileAndFieldAndChangeNothing) {
    // Sets a known starting point for the check that a rejected text changes nothing.
    ASSERT_EQ(AdmobStatic::ParseSettings(kGood, "ads.json"), std::nullopt);
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"appId": "a", "interstitialAdUnitId": "i", "bannerAdUnitId": "b"})",
         R"(ads.json: field "rewardedAdUnitId" is missing)"},
        {R"({"appId": "a", "rewardedAdUnitId": 7, "interstitialAdUnitId": "i", "bannerAdUnitId": "b"})",
         R"(ads.json: field "rewardedAdUnitId" must be a non-empty string)"},
        {R"({"appId": "", "rewardedAdUnitId": "r", "interstitialAdUnitId": "i", "bannerAdUnitId": "b"})",
         R"(ads.json: field "appId" must be a non-empty string)"},
        {R"({"appId": "a", "rewardedAdUnitId": "r", "interstitialAdUnitId": "i", "bannerAdUnitId": "b",
             "bannerAdUnitID": "typo"})",
         R"(ads.json: field "bannerAdUnitID" is not an ad setting)"},
        {R"(["appId"])", "ads.json: must hold one object of ad identifiers"},
        {R"({"appId": )", "ads.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto problem = AdmobStatic::ParseSettings(c.text, "ads.json");
        ASSERT_TRUE(problem);
        // A prefix is compared because the last case is broken JSON: after the file name comes the
        // parser's own wording, which the test leaves open.
        EXPECT_TRUE(problem->starts_with(c.expected)) << *problem;
        // Several cases carry a valid "r" for this field next to the faulty one. Settings stored
        // field by field while reading would leave "r" here, so the old value shows that nothing
        // is taken over until the whole text has passed.
        EXPECT_EQ(AdmobStatic::rewardedAdUnitId(), "house/rewarded");
    }
}

TEST(AdmobStaticTest, ShippedSettingsLoadAndAMissingFileIsNamed) {
    EXPECT_EQ(AdmobStatic::LoadSettings(std::string(MICROWAVE_CONTENT_DIR) + "/ads.json"), std::nullopt);
    EXPECT_FALSE(AdmobStatic::bannerAdUnitId().empty());
    const auto missing = AdmobStatic::LoadSettings("/nonexistent/ads.json");
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, "/nonexistent/ads.json: cannot be read");
}

}  // namespace
