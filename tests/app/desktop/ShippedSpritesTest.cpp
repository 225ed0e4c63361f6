/*
 * Checks the shipped content folder against itself: sprite names are gathered from the built
 * scenes and from the house ad catalogue, and each is loaded as a PNG from the sprites folder. The
 * scene test needs a Session, whose library builds the scenes, while the ad test reads its
 * catalogue directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/desktop/SpriteFile.h"
#include "app/runtime/Session.h"
#include "platform/ads/HouseAdCatalog.h"
#include "platform/engine/GameObject.h"
#include "platform/flowchart/WidgetCommands.h"
#include "platform/ui/Image.h"
#include "tests/support/TempFolder.h"

namespace {

// A sprite a scene names but the folder lacks only shows in the log at run time; here it fails.
TEST(ShippedSprites, EverySpriteAShippedSceneNamesIsAPngThatDecodes) {
    testing_support::TempFolder folder;
    app::SessionSettings settings;
    // Preferences go to the temporary folder, so the test does not use a player's own file.
    settings.prefsFile = (folder.Path() / "preferences.txt").string();
    settings.quiet = true;
    app::Session session(settings, nullptr);
    const std::filesystem::path content = app::ContentFolder("");

    std::vector<std::string> problems;
    // Collects problems instead of failing at once, so one run lists each bad sprite with its
    // scene and object path.
    const auto check = [&](const std::string& scene, const engine::GameObject& object, const std::string& sprite) {
        // An object may name no sprite, which leaves nothing to load.
        if (sprite.empty()) return;
        auto loaded = desktop::LoadSprite(content / "sprites" / (sprite + ".png"));
        if (auto* problem = std::get_if<std::string>(&loaded)) {
            problems.push_back(scene + ": \"" + object.Path() + "\": " + *problem);
        }
    };
    for (const auto& entry : std::filesystem::directory_iterator(content / "scenes")) {
        const std::string scene = entry.path().stem().string();
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        ASSERT_EQ(session.Library().BuildScene(scene, roots), std::nullopt) << scene;
        for (const auto& root : roots) {
            for (const ui::Image* image : root->GetComponentsInChildren<ui::Image>(true)) {
                check(scene, image->Object(), image->sprite);
            }
            // These commands carry a sprite name of their own, which no Image need hold when the
            // scene is built, so looking at the images alone would miss it.
            for (const auto* command : root->GetComponentsInChildren<flowchart::SetImageSpriteCommand>(true)) {
                check(scene, command->Object(), command->sprite);
            }
        }
    }
    EXPECT_THAT(problems, testing::IsEmpty());
}

TEST(ShippedSprites, EveryHouseAdsPictureIsAPngThatDecodes) {
    const std::filesystem::path content = app::ContentFolder("");
    const auto creatives = ads::LoadHouseAds(content / ads::kHouseAdsFile);
    // Stops here on failure, since the loop's std::get would throw if the variant held the error
    // text.
    ASSERT_TRUE(std::holds_alternative<ads::HouseAds>(creatives)) << std::get<std::string>(creatives);
    for (const ads::HouseAdCreative& creative : std::get<ads::HouseAds>(creatives)) {
        auto loaded = desktop::LoadSprite(content / "sprites" / (creative.picture + ".png"));
        EXPECT_TRUE(std::holds_alternative<desktop::SpritePixels>(loaded)) << creative.id << ": " << creative.picture;
    }
}

}  // namespace
