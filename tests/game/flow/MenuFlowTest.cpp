/*
 * Runs the menu-side flow components in small JSON scenes and checks what they leave behind:
 * messages at the flowchart, links asked for, saved progress and the name of the next scene. A
 * scene test writes the saved progress, loads its objects through FlowScene, which also runs one
 * frame, and then calls the component directly. Progress, ratings, energy and store settings are
 * reached through static calls, so a value set before Load is what the component finds, and it
 * outlives a change of scene. The store link settings are checked without a scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/flow/DisclaimerAgree.h"
#include "game/flow/EndOfGameSaveFileDeletion.h"
#include "game/flow/MenuRatingManager.h"
#include "game/flow/NextSceneManager.h"
#include "game/flow/StoreLinks.h"
#include "game/state/EUCookieConsentManager.h"
#include "game/state/EndOfGameSaveFileDeleteManager.h"
#include "game/state/EnergyManager.h"
#include "game/state/GameProgress.h"
#include "game/state/RatingManager.h"
#include "game/state/SoundSettings.h"
#include "platform/engine/UrlOpener.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using flow_testing::FlowScene;
using game::EndOfGameSaveFileDeleteManager;
using game::GameProgress;
using game::RatingManager;
using ::testing::ElementsAre;

// The "flowchart" field names the object that Load puts ahead of this one, so what the manager
// sends is what Messages() returns.
constexpr const char* kRatingScene = R"({"name": "Rating", "components": [
    {"type": "MenuRatingManager", "fields": {"flowchart": "Flow"}}]})";

// The unlocked items and the answered flag are written to the save before the scene loads;
// expected is the single message that must come back.
struct RatingCase {
    const char* name;
    std::vector<int> unlockedItems;
    bool answered;
    const char* expected;
};

class RatingPrompt : public FlowScene, public ::testing::WithParamInterface<RatingCase> {};

// Items count from 0, so the third item is number 2. Unlocking {1} alone still gives "HideRate",
// while {2} alone gives "ShowRate1": the second item plays no part in the decision.
TEST_P(RatingPrompt, IsOfferedOnlyOnceTheThirdItemIsUnlockedAndUntilAnswered) {
    for (int item : GetParam().unlockedItems) GameProgress::SetMicrowaveableUnlocked(item, true);
    RatingManager::SetHasAskedRating(GetParam().answered);
    // The load comes after the progress is written, so the manager never runs a frame with other
    // values.
    Load(kRatingScene);

    On<game::MenuRatingManager>("Rating").ShowMenuOrRate();

    // ElementsAre with one element demands exactly one message, so an offer followed by a hide
    // would fail as well.
    EXPECT_THAT(Messages(), ElementsAre(GetParam().expected));
}

// The last row has the same items as "ThirdItemNotAnswered" and differs only in the answered flag,
// so the change from "ShowRate1" to "HideRate" can come from nothing else.
INSTANTIATE_TEST_SUITE_P(Menu, RatingPrompt,
                         ::testing::Values(RatingCase{"FreshSave", {}, false, "HideRate"},
                                           RatingCase{"SecondItemOnly", {1}, false, "HideRate"},
                                           RatingCase{"ThirdItemNotAnswered", {1, 2}, false, "ShowRate1"},
                                           RatingCase{"ThirdItemWithoutTheSecond", {2}, false, "ShowRate1"},
                                           RatingCase{"ThirdItemAnswered", {1, 2}, true, "HideRate"}),
                         [](const ::testing::TestParamInfo<RatingCase>& param) {
                             // The case name becomes part of the test's name, so it must be unique
                             // within the table and hold only letters, digits and underscores.
                             return std::string(param.param.name);
                         });

// Both calls of ShowMenuOrRate meet the same unlocked item. The first offers the rating; by the
// second the answer is on record, so the list ends with two "HideRate" messages, one from closing
// the prompt and one from the refused offer.
TEST_F(FlowScene, TheTwoStepPromptOnceAnsweredIsNeverOfferedAgain) {
    GameProgress::SetMicrowaveableUnlocked(2, true);
    Load(kRatingScene);
    auto& rating = On<game::MenuRatingManager>("Rating");

    rating.ShowMenuOrRate();
    rating.ShowRate2();
    rating.HideRateAfterAsked();
    rating.ShowMenuOrRate();

    EXPECT_THAT(Messages(), ElementsAre("ShowRate1", "ShowRate2", "HideRate", "HideRate"));
    EXPECT_TRUE(RatingManager::HasAskedRating());
}

/// Records the links asked for and refuses those listed.
class RecordingUrlOpener final : public engine::UrlOpener {
public:
    // The link is recorded before the refusals are looked at, so opened also holds links that
    // failed. An empty optional means the link opened; a text is the reason it did not.
    engine::Problem Open(const std::string& url) override {
        opened.push_back(url);
        for (const std::string& refused : refuse) {
            if (url == refused) return std::string("refused");
        }
        return std::nullopt;
    }
    std::vector<std::string> refuse;
    std::vector<std::string> opened;
};

// The two links that StoreLinks must build from the package id and web host parsed in the tests
// below. Both end in the same package id, so a change to the settings there has to be made here
// too.
constexpr const char* kAppLink = "market://details?id=org.example.microwave";
constexpr const char* kWebLink = "https://store.example.org/store/apps/details?id=org.example.microwave";

// refused lists the links the opener turns down; opened lists the links that must have been asked
// for, in order, including those turned down.
struct StoreCase {
    const char* name;
    std::vector<std::string> refused;
    std::vector<std::string> opened;
};

class RatingStore : public FlowScene, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(RatingStore, OpensTheAppPageElseTheWebPageAndCountsAsAnsweredEitherWay) {
    // The links are built from settings held statically, so they have to be parsed before the
    // store is opened. An empty message means that the text was accepted.
    ASSERT_EQ(game::StoreLinks::ParseSettings(
                  R"({"packageId": "org.example.microwave", "webStoreHost": "store.example.org"})", "store.json")
                  .Message(),
              "");
    RecordingUrlOpener opener;
    opener.refuse = GetParam().refused;
    // Installed for this scope only. It is declared after the opener it refers to, so it is
    // destroyed first and never outlasts it.
    engine::ScopedUrlOpener installed(opener);
    Load(kRatingScene);

    On<game::MenuRatingManager>("Rating").OpenRatingStore();

    // Comparing the whole list fixes both order and number: the web link is asked for only after
    // the app link failed, and when both fail neither is tried again.
    EXPECT_EQ(opener.opened, GetParam().opened);
    EXPECT_TRUE(RatingManager::HasAskedRating());
    EXPECT_THAT(Messages(), ElementsAre("HideRate"));
}

INSTANTIATE_TEST_SUITE_P(Menu, RatingStore,
                         ::testing::Values(StoreCase{"AppPageOpens", {}, {kAppLink}},
                                           StoreCase{"AppPageFailsWebPageOpens", {kAppLink}, {kAppLink, kWebLink}},
                                           StoreCase{"BothFail", {kAppLink, kWebLink}, {kAppLink, kWebLink}}),
                         [](const ::testing::TestParamInfo<StoreCase>& param) {
                             return std::string(param.param.name);
                         });

// A good text is parsed first so that there are links to lose. Each bad text must then return a
// problem naming the file and, where one is at fault, the field, without replacing those links.
TEST(StoreLinkSettings, EachBadFieldIsNamedAndTheLinksStayAsTheyWere) {
    ASSERT_EQ(game::StoreLinks::ParseSettings(
                  R"({"packageId": "org.example.microwave", "webStoreHost": "store.example.org"})", "store.json")
                  .Message(),
              "");
    // problem holds only the start of the expected message. Entries ending in "must be" leave the
    // wording of the rule open, so it can change without touching this table.
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"([1])", "store.json: must hold one object"},
        {R"({"packageId": "org.example.game"})", "store.json: field \"webStoreHost\" is missing"},
        {R"({"webStoreHost": "store.example.org"})", "store.json: field \"packageId\" is missing"},
        {R"({"packageId": "game", "webStoreHost": "h.org"})", "store.json: field \"packageId\" must be"},
        {R"({"packageId": "org.1game", "webStoreHost": "h.org"})", "store.json: field \"packageId\" must be"},
        {R"({"packageId": "org.game&x=1", "webStoreHost": "h.org"})", "store.json: field \"packageId\" must be"},
        {R"({"packageId": "org..game", "webStoreHost": "h.org"})", "store.json: field \"packageId\" must be"},
        {R"({"packageId": 7, "webStoreHost": "h.org"})", "store.json: field \"packageId\" must be"},
        {R"({"packageId": "org.game", "webStoreHost": "evil.org/phish?"})",
         "store.json: field \"webStoreHost\" must be"},
        {R"({"packageId": "org.game", "webStoreHost": "user@evil.org"})", "store.json: field \"webStoreHost\" must be"},
        {R"({"packageId": "org.game", "webStoreHost": "-h.org"})", "store.json: field \"webStoreHost\" must be"},
        {R"({"packageId": "org.game", "webStoreHost": ""})", "store.json: field \"webStoreHost\" must be"},
        {R"({"packageId": "org.game", "webStoreHost": "h.org", "url": "x"})",
         "store.json: field \"url\" is not a store setting"},
    };
    for (const auto& c : cases) {
        const auto problem = game::StoreLinks::ParseSettings(c.text, "store.json");
        ASSERT_TRUE(problem) << c.text;
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // message begins with the expected text.
        EXPECT_EQ(problem->rfind(c.problem, 0), 0u) << *problem;
    }
    // One comparison after the loop is enough: none of the bad texts holds the first package id,
    // so a link rebuilt from any of them would differ.
    EXPECT_EQ(game::StoreLinks::StoreAppLink(), kAppLink);
    EXPECT_EQ(game::StoreLinks::StoreWebLink(), kWebLink);
}

// Spending one energy between the two agreements is what makes a second gift visible: 7 goes down
// to 6 and must stay there, where another gift would change it.
TEST_F(FlowScene, AgreeingToTheDisclaimerTwiceGivesTheInitialEnergyOnce) {
    // The router sends a player who has not seen the intro there first, so the intro must count as
    // played for the last line to reach "PreLevel".
    GameProgress::SetIntroCutscenePlayed(true);
    Load(R"({"name": "Agree", "components": [{"type": "DisclaimerAgree"}]})");
    auto& agree = On<game::DisclaimerAgree>("Agree");

    agree.OnDisclaimerAgree();
    ASSERT_EQ(game::EnergyManager::GetEnergy(), 7);
    ASSERT_TRUE(game::EnergyManager::UseEnergy());
    agree.OnDisclaimerAgree();

    EXPECT_EQ(game::EnergyManager::GetEnergy(), 6);
    EXPECT_TRUE(GameProgress::DisclaimerShown());
    EXPECT_EQ(game::NextSceneManager::NextScene(), "PreLevel");
}

// Two objects in one string, parted by a comma, because Load pastes the text into the scene's
// object array as it stands.
constexpr const char* kMenuDelete = R"({"name": "Trash", "components": [{"type": "MenuDeleteButtonShowOrHide"}]},
    {"name": "Confirm", "components": [{"type": "EndOfGameSaveFileDeleter"}]})";

// Nothing has allowed deletion here, so the button is already inactive after the frame that Load
// runs.
TEST_F(FlowScene, BeforeAnEndingTheDeleteButtonHidesWheneverShownAndDeletesNothing) {
    GameProgress::SetMoney(120.0f);
    Load(kMenuDelete);
    engine::GameObject& trash = test.Find("Trash");
    EXPECT_FALSE(trash.ActiveSelf());

    // No frame passes between activating the object and the check, so the component has to hide it
    // again within the SetActive call.
    trash.SetActive(true);
    EXPECT_FALSE(trash.ActiveSelf());

    On<game::EndOfGameSaveFileDeleter>("Confirm").DeleteSaveFile();
    EXPECT_EQ(GameProgress::GetMoney(), 120.0f);
}

// The four values that must survive the deletion. The table gives its rows no names, so the tests
// are told apart by index.
struct Settings {
    int consent;
    bool effectsOn;
    bool musicOn;
    bool askedRating;
};

class SaveDeletion : public FlowScene, public ::testing::WithParamInterface<Settings> {};

// The order matters: settings and progress are written first, then a scene with the enabler allows
// the deletion, and only then is the menu loaded, whose button now stays visible.
TEST_P(SaveDeletion, AfterAnEndingWipesTheProgressAndKeepsTheFourSettings) {
    const Settings& kept = GetParam();
    game::EUCookieConsentManager::SetConsent(kept.consent);
    game::SoundSettings::SetSFXOn(kept.effectsOn);
    game::SoundSettings::SetBGMOn(kept.musicOn);
    RatingManager::SetHasAskedRating(kept.askedRating);
    GameProgress::SetIntroCutscenePlayed(true);
    GameProgress::SetDisclaimerShown(true);
    GameProgress::SetMoney(500.0f);
    GameProgress::SetMicrowaveableUnlocked(10, true);
    GameProgress::SetCompletedCutsceneLevel(7);
    // Loading this scene is enough to allow the deletion, and the permission has to survive the
    // load of the menu scene that follows.
    Load(R"({"name": "Message", "components": [{"type": "EndOfGameSaveFileDeleteEnabler"}]})");
    Load(kMenuDelete);
    ASSERT_TRUE(test.Find("Trash").ActiveSelf());

    On<game::EndOfGameSaveFileDeleter>("Confirm").DeleteSaveFile();

    EXPECT_EQ(game::EUCookieConsentManager::GetConsent(), kept.consent);
    EXPECT_EQ(game::SoundSettings::IsSFXOn(), kept.effectsOn);
    EXPECT_EQ(game::SoundSettings::IsBGMOnInSettings(), kept.musicOn);
    EXPECT_EQ(RatingManager::HasAskedRating(), kept.askedRating);
    // Read before NextScene is called below, because the router gives a player without the intro
    // ten money and would hide whether the wipe reached 0.
    EXPECT_EQ(GameProgress::GetMoney(), 0.0f);
    EXPECT_FALSE(GameProgress::GetMicrowaveableUnlocked(10));
    // The deletion also takes back its own permission, so the wiped save is again one that cannot
    // be deleted.
    EXPECT_FALSE(EndOfGameSaveFileDeleteManager::CanDelete());
    // The intro was marked as played above; getting it again shows that this flag was wiped as
    // well.
    EXPECT_EQ(game::NextSceneManager::NextScene(), "CutsceneIntro-en-us");
}

// Each on/off setting is true in two rows and false in the other two, so one that merely fell back
// to a default would fail somewhere. The consent takes the values 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(Menu, SaveDeletion,
                         ::testing::Values(Settings{0, true, true, false}, Settings{1, false, true, true},
                                           Settings{2, true, false, true}, Settings{2, false, false, false}));

}  // namespace
