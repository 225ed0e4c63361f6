/*
 * Checks that ads::ParseHouseAds turns JSON text into a list of creatives or into one error
 * string, and that ads::LoadHouseAds does the same for a file. The helpers build a valid document.
 * The error test spoils one thing at a time in a new copy of it, so each message has a single
 * cause. Both functions return a variant, and the tests check which side it holds before reading
 * it.
 */
#include "platform/ads/HouseAdCatalog.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace {

using Json = nlohmann::json;

// A complete, valid creative in which only the id varies, since two creatives may not share one.
// The colours mix three and four numbers on purpose: bottom carries an alpha of 0.75, the others
// leave it out.
Json Creative(const std::string& id) {
    return {{"id", id},
            {"title", "Spoon Insurance"},
            {"tagline", "Sparks happen."},
            {"price", "2 coins"},
            {"finePrint", "Forks excluded."},
            {"banner", "Spoon Insurance: covered"},
            {"picture", "ad-spoon"},
            {"backdrop", "stripes"},
            {"motion", "spin"},
            {"top", {0.5, 0.25, 1}},
            {"bottom", {0, 0, 0.5, 0.75}},
            {"ink", {1, 1, 1}},
            {"accent", {1, 0.5, 0}}};
}

Json TwoCreatives() { return {{"creatives", {Creative("spoon"), Creative("soup")}}}; }

TEST(HouseAdCatalogTest, ReadsEveryCreativeInOrderWithAllItsFields) {
    // Goes through dump() so that the parser works on text, as it would with a file's contents.
    const auto parsed = ads::ParseHouseAds(TwoCreatives().dump(), "house-ads.json");
    // The error text is streamed only when the assertion fails, which is when the variant holds
    // the string. On success std::get<std::string> would throw, so it must stay on this side of
    // the check.
    ASSERT_TRUE(std::holds_alternative<ads::HouseAds>(parsed)) << std::get<std::string>(parsed);
    const ads::HouseAds& read = std::get<ads::HouseAds>(parsed);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].id, "soup");
    const ads::HouseAdCreative& first = read[0];
    EXPECT_EQ(first.id, "spoon");
    EXPECT_EQ(first.title, "Spoon Insurance");
    EXPECT_EQ(first.tagline, "Sparks happen.");
    EXPECT_EQ(first.price, "2 coins");
    EXPECT_EQ(first.finePrint, "Forks excluded.");
    EXPECT_EQ(first.banner, "Spoon Insurance: covered");
    EXPECT_EQ(first.picture, "ad-spoon");
    EXPECT_EQ(first.backdrop, ads::HouseAdBackdrop::Stripes);
    EXPECT_EQ(first.motion, ads::HouseAdMotion::Spin);
    EXPECT_EQ(first.top, (engine::Color{0.5f, 0.25f, 1.0f, 1.0f})) << "no alpha is opaque";
    EXPECT_EQ(first.bottom, (engine::Color{0.0f, 0.0f, 0.5f, 0.75f}));
    EXPECT_EQ(first.ink, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(first.accent, (engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));
}

TEST(HouseAdCatalogTest, BadHouseAdsNameTheFileTheCreativeAndTheField) {
    // spoil edits a valid document in place, and expected is the message after the file name
    // prefix.
    struct Case {
        std::function<void(Json&)> spoil;
        std::string expected;
    };
    // Index 1 here is "creative 2" in the messages, which count from one. Spoiling the second
    // creative also shows that the check goes past the first.
    const auto second = [](Json& document) -> Json& { return document["creatives"][1]; };
    // Messages quote the creative's id when it has one. With the id erased only the number is
    // left, as in: creative 2: field "id" is missing.
    const Case cases[] = {
        {[&](Json& d) { second(d).erase("title"); }, R"(creative 2 ("soup"): field "title" is missing)"},
        {[&](Json& d) { second(d)["price"] = ""; }, R"(creative 2 ("soup"): field "price" must be a non-empty string)"},
        {[&](Json& d) { second(d)["picture"] = 3; },
         R"(creative 2 ("soup"): field "picture" must be a non-empty string)"},
        {[&](Json& d) {
             // Three numbers are the right count for a colour, so it is the 2 that gets refused.
             second(d)["top"] = {1, 2, 0};
         },
         R"(creative 2 ("soup"): field "top" must be a colour)"},
        {[&](Json& d) { second(d)["ink"] = "white"; }, R"(creative 2 ("soup"): field "ink" must be a colour)"},
        {[&](Json& d) {
             // Both numbers are in range, but a colour needs three, or four with alpha.
             second(d)["accent"] = {1, 1};
         },
         R"(creative 2 ("soup"): field "accent" must be a colour)"},
        {[&](Json& d) { second(d)["motion"] = "twirl"; },
         R"(creative 2 ("soup"): field "motion" must be one of bob, wobble, spin, shake)"},
        {[&](Json& d) { second(d).erase("backdrop"); }, R"(creative 2 ("soup"): field "backdrop" is missing)"},
        {[&](Json& d) { second(d)["titel"] = "typo"; },
         R"(creative 2 ("soup"): field "titel" is not a house ad setting)"},
        {[&](Json& d) { second(d)["id"] = "spoon"; }, R"(creative 2 ("spoon"): id "spoon" is already taken)"},
        {[&](Json& d) { second(d).erase("id"); }, R"(creative 2: field "id" is missing)"},
        {[&](Json& d) { second(d) = "soup"; }, "creative 2: must be an object"},
        {[](Json& d) { d["creatives"] = Json::array(); },
         R"(field "creatives" must be a list of at least one creative)"},
        {[](Json& d) { d.erase("creatives"); }, R"(field "creatives" must be a list of at least one creative)"},
        {[](Json& d) { d["banners"] = 1; }, R"(field "banners" is not a house ad setting)"},
        {[](Json& d) { d = Json::array(); }, "must hold one object of house ads"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so one case's damage never reaches the next.
        Json document = TwoCreatives();
        c.spoil(document);
        SCOPED_TRACE(document.dump());
        const auto parsed = ads::ParseHouseAds(document.dump(), "house-ads.json");
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        // rfind with position 0 can match only at the start, so this is a prefix test: the message
        // may continue after the expected part.
        EXPECT_EQ(std::get<std::string>(parsed).rfind("house-ads.json: " + c.expected, 0), 0u)
            << std::get<std::string>(parsed);
    }
    // The text stops inside the list, so it is not valid JSON. Only the file name prefix is pinned
    // here, not the rest of the message.
    const auto broken = ads::ParseHouseAds(R"({"creatives": [)", "house-ads.json");
    ASSERT_TRUE(std::holds_alternative<std::string>(broken));
    EXPECT_TRUE(std::get<std::string>(broken).starts_with("house-ads.json: ")) << std::get<std::string>(broken);
}

TEST(HouseAdCatalogTest, TheShippedHouseAdsLoadAndAMissingFileIsNamed) {
    // MICROWAVE_CONTENT_DIR must be defined by the build as a string literal naming the content
    // folder.
    const auto shipped = ads::LoadHouseAds(std::string(MICROWAVE_CONTENT_DIR) + "/" + std::string(ads::kHouseAdsFile));
    ASSERT_TRUE(std::holds_alternative<ads::HouseAds>(shipped)) << std::get<std::string>(shipped);
    // A lower bound, so creatives can be added without touching this test, while dropping below
    // six fails.
    EXPECT_GE(std::get<ads::HouseAds>(shipped).size(), 6u);
    const auto missing = ads::LoadHouseAds("/nonexistent/house-ads.json");
    ASSERT_TRUE(std::holds_alternative<std::string>(missing));
    EXPECT_EQ(std::get<std::string>(missing), "/nonexistent/house-ads.json: cannot be read");
}

}  // namespace
