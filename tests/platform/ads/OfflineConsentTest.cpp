/*
 * Runs the consent flow of the fixture's network against a policy text that scripts the region and
 * the form's outcome. Each test calls Start, then updates, and usually shows a form before it
 * reads the status back. Answers come through callbacks, so the tests run frames until the
 * callback has fired. A consent file passed to Start carries the answer into a later run.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/engine/Log.h"
#include "tests/platform/ads/NetworkFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using ads::ConsentStatus;
using ads_testing::NetworkFixture;

class OfflineConsentTest : public NetworkFixture {
protected:
    /// Updates the consent information and waits; the error, if any.
    std::optional<ads::AdError> Update() {
        // The callback fills these locals by reference. If the frames run out before it fires,
        // result is still empty and only the expectation below tells.
        bool done = false;
        std::optional<ads::AdError> result;
        network->UpdateConsentInfo({}, [&](std::optional<ads::AdError> error) {
            Note("updated");
            result = error;
            done = true;
        });
        EXPECT_TRUE(FramesUntil([&] { return done; }));
        return result;
    }

    std::optional<ads::AdError> ShowFormIfRequired() {
        // The callback must fire even when no form is needed, as with Obtained or NotRequired, or
        // the wait below fails.
        bool done = false;
        std::optional<ads::AdError> result;
        network->LoadAndShowConsentFormIfRequired([&](std::optional<ads::AdError> error) {
            Note("dismissed");
            result = error;
            done = true;
        });
        EXPECT_TRUE(FramesUntil([&] { return done; }));
        return result;
    }

    testing_support::TempFolder folder;
    // Built from folder, so it has to stay declared after it: members are initialised in
    // declaration order.
    std::filesystem::path consentFile = folder.Path() / "ads-consent.txt";
};

TEST_F(OfflineConsentTest, RequiredThenObtainedThroughTheFormIsRememberedForTheNextRun) {
    // On a first launch the answer comes before the game has saved anything, so its folder is new too.
    const std::filesystem::path firstLaunchFile = folder.Path() / "not-yet-made" / "ads-consent.txt";
    // The folder not-yet-made does not exist, so saving the answer has to create it; otherwise the
    // second Start below would have nothing to remember.
    Start("region=required,form=obtained", firstLaunchFile);
    EXPECT_EQ(network->GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_EQ(Update(), std::nullopt);
    EXPECT_EQ(network->GetConsentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(network->CanRequestAds());
    EXPECT_EQ(ShowFormIfRequired(), std::nullopt);
    EXPECT_EQ(network->GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(network->CanRequestAds());
    EXPECT_TRUE(offMainThread.empty());

    // The next run knows the answer before and after its update, and asks nothing more.
    Start("region=required,form=dismissed", firstLaunchFile);
    // This run's policy says form=dismissed, which would leave the status at Required if the form
    // were shown. Obtained at the end therefore means that the saved answer outlived the update
    // and kept the form away.
    EXPECT_EQ(network->GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(Update(), std::nullopt);
    EXPECT_EQ(ShowFormIfRequired(), std::nullopt);
    EXPECT_EQ(network->GetConsentStatus(), ConsentStatus::Obtained);
}

TEST_F(OfflineConsentTest, TheFormsAnswerAndTheRegionDecideTheStatus) {
    struct Case {
        const char* policyText;
        ConsentStatus afterUpdate;
        bool formFails;
        ConsentStatus afterForm;
        bool canRequestAds;
    };
    // The third row scripts a form error but expects none, because a region that needs no consent
    // never gets as far as the form. The canRequestAds key overrides what the status implies, in
    // both directions: Unknown with yes may request ads, NotRequired with no may not.
    const Case cases[] = {
        {"region=required,form=dismissed", ConsentStatus::Required, false, ConsentStatus::Required, false},
        {"region=required,form=error", ConsentStatus::Required, true, ConsentStatus::Required, false},
        {"region=not-required,form=error", ConsentStatus::NotRequired, false, ConsentStatus::NotRequired, true},
        {"region=unknown", ConsentStatus::Unknown, false, ConsentStatus::Unknown, false},
        {"region=unknown,canRequestAds=yes", ConsentStatus::Unknown, false, ConsentStatus::Unknown, true},
        {"region=not-required,canRequestAds=no", ConsentStatus::NotRequired, false, ConsentStatus::NotRequired, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policyText);
        Start(c.policyText);
        EXPECT_EQ(Update(), std::nullopt);
        EXPECT_EQ(network->GetConsentStatus(), c.afterUpdate);
        EXPECT_EQ(ShowFormIfRequired().has_value(), c.formFails);
        EXPECT_EQ(network->GetConsentStatus(), c.afterForm);
        EXPECT_EQ(network->CanRequestAds(), c.canRequestAds);
    }
}

TEST_F(OfflineConsentTest, ALoadedFormAnswersOnceAndAFailedUpdateChangesNothing) {
    Start("region=required,form=obtained");
    Update();
    std::shared_ptr<ads::ConsentForm> form;
    network->LoadConsentForm([&](std::shared_ptr<ads::ConsentForm> loaded, std::optional<ads::AdError> error) {
        EXPECT_EQ(error, std::nullopt);
        form = std::move(loaded);
    });
    ASSERT_TRUE(FramesUntil([&] { return form != nullptr; }));
    std::vector<std::optional<ads::AdError>> dismissals;
    // The same form is shown twice without a wait in between. Both callbacks must still come, in
    // order: the first without an error, the second with one.
    for (int show = 0; show < 2; ++show) {
        form->Show([&](std::optional<ads::AdError> error) { dismissals.push_back(error); });
    }
    ASSERT_TRUE(FramesUntil([&] { return dismissals.size() == 2; }));
    EXPECT_EQ(network->GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(dismissals[0], std::nullopt);
    EXPECT_TRUE(dismissals[1].has_value());

    // A new Start is back at Unknown, and an update that fails must leave it there instead of
    // moving on to Required.
    Start("region=required,consentUpdate=error");
    EXPECT_TRUE(Update().has_value());
    EXPECT_EQ(network->GetConsentStatus(), ConsentStatus::Unknown);
}

TEST_F(OfflineConsentTest, ADamagedConsentFileIsLoggedAndForgottenThenReplaced) {
    testing_support::WriteFile(consentFile, "\x01garbage\n");
    // The log has to be in place before Start, because the damaged file is reported while the
    // network starts.
    engine::Log log(nullptr, true);
    engine::ScopedService<engine::Log> services(log);
    Start("region=required,form=obtained", consentFile);
    EXPECT_TRUE(log.Contains("ads-consent.txt"));
    EXPECT_EQ(network->GetConsentStatus(), ConsentStatus::Unknown);
    Update();
    ShowFormIfRequired();
    // The whole file is compared, so the new status must replace the damaged bytes, not follow
    // them.
    EXPECT_EQ(testing_support::ReadFile(consentFile), "status=obtained\n");
}

// Found at start-up: a pipe would block a reader for good; the game starts and says so once.
TEST_F(OfflineConsentTest, APipeInTheConsentFilesPlaceIsLoggedOnceAndLeftAlone) {
    ASSERT_EQ(::mkfifo(consentFile.c_str(), 0600), 0);
    engine::Log log(nullptr, true);
    engine::ScopedService<engine::Log> services(log);
    Start("region=not-required", consentFile);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(consentFile.string() + ": it is a pipe"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(Update(), std::nullopt);
    EXPECT_EQ(network->GetConsentStatus(), ConsentStatus::NotRequired);
    // The second line comes from trying to save: the update holds for this run, but its answer
    // cannot be kept.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[1].find("not remembered"), std::string::npos) << log.Lines()[1];
    EXPECT_TRUE(std::filesystem::is_fifo(consentFile));
}

// The player answers the form on screen; the answer maps to the status as the policy's would.
TEST_F(OfflineConsentTest, ThePlayerAsViewerAnswersTheFormOnScreen) {
    struct Case {
        ads::FormAnswer answer;
        ConsentStatus status;
        bool failed;
    };
    const Case cases[] = {
        {ads::FormAnswer::Obtained, ConsentStatus::Obtained, false},
        {ads::FormAnswer::Dismissed, ConsentStatus::Required, false},
        {ads::FormAnswer::Error, ConsentStatus::Required, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // The last argument leaves the form to the player. The policy still says form=dismissed,
        // so the Obtained and Error rows pass only if the player's answer is the one that counts.
        Start("region=required,form=dismissed", {}, true);
        ASSERT_EQ(Update(), std::nullopt);
        bool done = false;
        std::optional<ads::AdError> result;
        // ShowFormIfRequired would not do here: it waits for the callback, which comes only after
        // AnswerShownForm below.
        network->LoadAndShowConsentFormIfRequired([&](std::optional<ads::AdError> error) {
            result = error;
            done = true;
        });
        ASSERT_TRUE(FramesUntil([&] { return network->FormWaitingForAnswer(); }));
        world.Frame(0.02f);
        EXPECT_FALSE(done) << "the form waits for the player";
        network->AnswerShownForm(c.answer);
        EXPECT_FALSE(network->FormWaitingForAnswer());
        ASSERT_TRUE(FramesUntil([&] { return done; }));
        EXPECT_EQ(result.has_value(), c.failed);
        EXPECT_EQ(network->GetConsentStatus(), c.status);
    }
}

}  // namespace
