/*
 * Follows consent from the SDK's answers to the saved value and on to the ad request built from
 * it. The scripted SDK collects the callbacks of updates, form loads and form dismissals, and each
 * test invokes them itself after setting the status the components are to read at that moment. Two
 * flows of AdmobUMPManager are played, the automatic one that ends in the menu and the one a user
 * asks for, then the older dialog with its toggle and the objects that hide by status. Saved
 * values are 0 for no consent, 1 for non-personalized and 2 for personalized ads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/ads/AdmobUMPManager.h"
#include "game/ads/ConsentBasedAdRequest.h"
#include "game/ads/EUCookieConsentMenu.h"
#include "platform/ui/Toggle.h"
#include "tests/game/ads/AdsScene.h"

namespace ads_testing {
namespace {

using ads::ConsentStatus;
using game::EUCookieConsentManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Handed to a callback wherever a case scripts a failure; std::nullopt in its place means success.
const ads::AdError kError{5, "scripted"};

// Both conditions must hold: with canRequestAds false, even a saved 2 gives no consent. The value
// 7 shows that having consent and knowing its kind are separate questions: HasConsent is true for
// it, but neither kind applies and so no ad request can be built.
TEST_F(AdsScene, ConsentQueriesNeedTheSdkAndTheSavedValue) {
    struct Case {
        bool canRequestAds;
        int saved;
        bool has, nonPersonalized, personalized;
    };
    const Case cases[] = {
        {false, 2, false, false, false}, {false, 1, false, false, false}, {true, 0, false, false, false},
        {true, 1, true, true, false},    {true, 2, true, false, true},    {true, 7, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "can request " << c.canRequestAds << ", saved " << c.saved);
        sdk.canRequestAds = c.canRequestAds;
        // Written directly to the preferences so that the unusual 7 is stored exactly as given.
        test.Prefs().SetInt("eucookieconsent", c.saved);
        EXPECT_EQ(EUCookieConsentManager::HasConsent(), c.has);
        EXPECT_EQ(EUCookieConsentManager::HasNonPersonalizedAdsConsent(), c.nonPersonalized);
        EXPECT_EQ(EUCookieConsentManager::CanLoadNonPersonalizedAds(), c.nonPersonalized);
        EXPECT_EQ(EUCookieConsentManager::HasPersonalizaedAdsConsent(), c.personalized);
        EXPECT_EQ(EUCookieConsentManager::CanLoadPersonalizedAds(), c.personalized);
        EXPECT_EQ(game::ConsentBasedAdRequest().has_value(), c.nonPersonalized || c.personalized);
    }
}

class ConsentFlowTest : public AdsScene {
protected:
    void Open() {
        Load(R"({"name": "Consent", "components": [{"type": "AdmobUMPManager", "fields": {"flowchart": "Flow",
            "onErrorForUserRequestedShow": )" +
             Reports("error") + R"(, "onFinishForUserRequestedShow": )" + Reports("finish") +
             R"(, "onFinishForShowIfNeeded": )" + Reports("finish if needed") + "}}]}");
    }
    game::AdmobUMPManager& Manager() { return On<game::AdmobUMPManager>("Consent"); }
    int Saved() { return EUCookieConsentManager::GetConsent(); }
};

TEST_F(ConsentFlowTest, TheAutomaticFlowSavesTheStatusAndAlwaysEndsInTheMenuOnce) {
    struct Case {
        const char* name;
        bool updateFails;
        ConsentStatus afterUpdate;
        bool dismissalFails;
        ConsentStatus afterForm;
        int saved;
    };
    const Case cases[] = {
        {"update fails", true, ConsentStatus::Obtained, false, ConsentStatus::Obtained, 1},
        {"not required", false, ConsentStatus::NotRequired, false, ConsentStatus::NotRequired, 2},
        {"required, then obtained", false, ConsentStatus::Required, false, ConsentStatus::Obtained, 2},
        {"dismissed while still required", false, ConsentStatus::Required, false, ConsentStatus::Required, 0},
        {"unknown", false, ConsentStatus::Unknown, false, ConsentStatus::Unknown, 0},
        {"form fails after not required", false, ConsentStatus::NotRequired, true, ConsentStatus::Required, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        // Starts from 1, a value that none of the statuses in the table leads to. If 1 is still
        // there at the end, nothing was written.
        SetConsent(1);
        // The SDK keeps its callbacks across cases, so they are cleared here to let index 0 mean
        // this case's own request.
        sdk.consentUpdates.clear();
        sdk.formsIfRequired.clear();
        Manager().ShowConsentIfHaventOrShowMenu();
        ASSERT_EQ(sdk.consentUpdates.size(), 1u);
        EXPECT_FALSE(sdk.consentUpdates[0].request.tagForUnderAgeOfConsent);
        EXPECT_THAT(Messages(), IsEmpty()) << "nothing before the SDK answers";
        // The status is set before the callback runs because the manager reads it when the answer
        // arrives.
        sdk.consentStatus = c.afterUpdate;
        // After a successful update the status is saved at once and saved again after the form. In
        // "form fails after not required" the update writes 2; the form then fails while the
        // status says Required, and 2 stays because a failed dismissal saves nothing. A failed
        // update writes nothing at all and skips the form, yet still finishes in the menu.
        sdk.consentUpdates[0].onUpdated(c.updateFails ? std::optional(kError) : std::nullopt);
        if (!c.updateFails) {
            ASSERT_EQ(sdk.formsIfRequired.size(), 1u);
            sdk.consentStatus = c.afterForm;
            sdk.formsIfRequired[0](c.dismissalFails ? std::optional(kError) : std::nullopt);
            // The second delivery must be ignored, or the finish event and the ShowMenu message
            // would each appear twice below.
            sdk.formsIfRequired[0](std::nullopt);  // delivered twice
        } else {
            EXPECT_THAT(sdk.formsIfRequired, IsEmpty());
        }
        EXPECT_EQ(Saved(), c.saved);
        EXPECT_THAT(Events(), ElementsAre("finish if needed"));
        EXPECT_THAT(Messages(), ElementsAre("ShowMenu"));
    }
}

TEST_F(ConsentFlowTest, TheRequestedFlowAlwaysShowsTheFormAndReportsFailuresAtEachStep) {
    struct Case {
        const char* name;
        bool updateFails;
        bool giveForm;
        bool loadFails;
        bool dismissalFails;
        std::vector<std::string> events;
        int saved;
    };
    // The update writes 0 in each case where it succeeds, since the status is Required at that
    // point. Just the failed update leaves the 1 saved beforehand, and just the answered form
    // raises the value to 2.
    const Case cases[] = {
        {"update fails", true, false, false, false, {"error"}, 1},
        {"no form", false, false, false, false, {"error"}, 0},
        {"form with an error", false, true, true, false, {"error"}, 0},
        {"showing fails", false, true, false, true, {"error"}, 0},
        {"answered", false, true, false, false, {"finish"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        SetConsent(1);
        sdk.consentUpdates.clear();
        sdk.formLoads.clear();
        sdk.consentStatus = ConsentStatus::Required;
        Manager().ShowConsentRequestedByUser();
        sdk.consentUpdates[0].onUpdated(c.updateFails ? std::optional(kError) : std::nullopt);
        if (!c.updateFails) {
            ASSERT_EQ(sdk.formLoads.size(), 1u) << "loaded even where the SDK needs no consent";
            if (c.giveForm) {
                auto form = std::make_shared<testing_support::ScriptedConsentForm>(sdk.calls);
                // In the "form with an error" case both arguments are set: the error decides, and
                // the form that came with it does not turn the result into a success.
                sdk.formLoads[0](form, c.loadFails ? std::optional(kError) : std::nullopt);
                if (!c.loadFails) {
                    ASSERT_EQ(form->shows.size(), 1u);
                    // Set for the failing dismissal as well. That case still expects 0, so an
                    // Obtained status is not saved when showing the form ended in an error.
                    sdk.consentStatus = ConsentStatus::Obtained;
                    form->shows[0](c.dismissalFails ? std::optional(kError) : std::nullopt);
                }
            } else {
                sdk.formLoads[0](nullptr, std::nullopt);
            }
        }
        EXPECT_EQ(Events(), c.events);
        EXPECT_EQ(Saved(), c.saved) << "a failure keeps what the update wrote";
        EXPECT_THAT(Messages(), IsEmpty()) << "the requested flow never shows the menu";
    }
}

TEST_F(ConsentFlowTest, AnswersAfterTheManagerIsGoneAreDropped) {
    Open();
    Manager().ShowConsentIfHaventOrShowMenu();
    test.World().Destroy(test.Find("Consent"));
    // Runs a frame so that the manager is gone before its update is answered. The answer must then
    // neither request a form nor send the menu message.
    test.Step();
    sdk.consentUpdates[0].onUpdated(std::nullopt);
    EXPECT_THAT(sdk.formsIfRequired, IsEmpty());
    EXPECT_THAT(Events(), IsEmpty());
    EXPECT_THAT(Messages(), IsEmpty());
}

// A component authored without its flowchart makes the scene load return a problem that names the
// field, so the mistake shows up at load time and not when the first message is sent.
TEST_F(AdsScene, AnAuthoredConsentComponentNeedsItsFlowchart) {
    for (const char* type : {"AdmobUMPManager", "EUCookieConsentMenu"}) {
        SCOPED_TRACE(type);
        test.AddScene(std::string("Without") + type,
                      std::string(R"({"objects": [{"name": "Consent", "components": [{"type": ")") + type + "\"}]}]}");
        const std::string problem = test.LoadScene(std::string("Without") + type);
        EXPECT_NE(problem.find("field \"flowchart\""), std::string::npos) << problem;
    }
}

class ConsentMenuTest : public AdsScene {
protected:
    // The argument is the JSON literal for the toggle's authored isOn. With nullptr the Toggle
    // object still exists and is on, but the menu has no reference to it.
    void Open(const char* toggle) {
        Load(
            std::string(
                R"({"name": "Dialog", "components": [{"type": "EUCookieConsentMenu", "fields": {"flowchart": "Flow")") +
            (toggle ? R"(, "personalizedAdsToggle": "Dialog/Toggle")" : "") + R"(}}], "children": [
                 {"name": "Toggle", "components": [{"type": "Toggle", "fields": {"isOn": )" +
            (toggle ? toggle : "true") + R"(}}, {"type": "EUCookieConsentPersonalizedAdsToggle"}]}]})");
    }
    game::EUCookieConsentMenu& Menu() { return On<game::EUCookieConsentMenu>("Dialog"); }
    ui::Toggle& Toggle() { return On<ui::Toggle>("Dialog/Toggle"); }
};

TEST_F(ConsentMenuTest, TheDialogIsOfferedOnlyWithoutConsent) {
    struct Case {
        bool canRequestAds;
        int saved;
        const char* message;
    };
    // A saved 2 does not help while the SDK refuses ad requests, so the dialog is offered. In the
    // other direction a saved value other than 0, even 7, counts as an answer already given and
    // leads to the menu.
    const Case cases[] = {
        {false, 2, "ShowEUCookieConsent"},
        {true, 0, "ShowEUCookieConsent"},
        {true, 1, "ShowMenu"},
        {true, 2, "ShowMenu"},
        {true, 7, "ShowMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "can request " << c.canRequestAds << ", saved " << c.saved);
        Open("true");
        sdk.canRequestAds = c.canRequestAds;
        test.Prefs().SetInt("eucookieconsent", c.saved);
        Menu().ShowConsentIfHaventOrShowMenu();
        EXPECT_THAT(Messages(), ElementsAre(c.message));
    }
}

TEST_F(ConsentMenuTest, SavingFollowsTheToggleAndTheOffToggleAsksForNonPersonalisedAds) {
    Open("true");
    // The toggle is changed after the scene has loaded, because loading sets it from the saved
    // consent and would overwrite an earlier change.
    Toggle().SetIsOn(false);
    Menu().SaveConsent();
    EXPECT_EQ(EUCookieConsentManager::GetConsent(), 1);
    ASSERT_TRUE(game::ConsentBasedAdRequest().has_value());
    EXPECT_EQ(*game::ConsentBasedAdRequest(), ads::AdRequest::WithExtra("npa", "1"));
    Toggle().SetIsOn(true);
    Menu().SaveConsent();
    EXPECT_EQ(EUCookieConsentManager::GetConsent(), 2);
    EXPECT_EQ(*game::ConsentBasedAdRequest(), ads::AdRequest::Plain());

    // The saved 2 and the authored state both leave the unreferenced toggle on, so a menu that
    // found it anyway would save 2. The 1 written next has to survive SaveConsent.
    Open(nullptr);
    SetConsent(1);
    Menu().SaveConsent();
    EXPECT_EQ(EUCookieConsentManager::GetConsent(), 1) << "without a toggle nothing is saved";
}

TEST_F(ConsentMenuTest, TheToggleStartsAtWhetherPersonalisedAdsAreAllowed) {
    // The authored isOn is the opposite of the expected state in each step, so the result can come
    // only from the consent read at start. The last step keeps the saved 2 but has the SDK refuse
    // requests, which turns the toggle off.
    SetConsent(2);
    Open("false");
    EXPECT_TRUE(Toggle().isOn);
    SetConsent(1);
    Open("true");
    EXPECT_FALSE(Toggle().isOn);
    SetConsent(2);
    sdk.canRequestAds = false;
    Open("true");
    EXPECT_FALSE(Toggle().isOn);
}

TEST_F(AdsScene, ObjectsHideByWhetherTheSdkRequiresConsent) {
    struct Case {
        ConsentStatus status;
        bool ifNotRequired, ifRequired;
        bool active;
    };
    // Only NotRequired counts as not required; Obtained and Unknown fall on the required side
    // along with Required. With Unknown and deactivateIfUMPRequired set the object hides, and with
    // neither flag set it stays active whatever the status.
    const Case cases[] = {
        {ConsentStatus::NotRequired, true, false, false}, {ConsentStatus::NotRequired, false, true, true},
        {ConsentStatus::Required, true, false, true},     {ConsentStatus::Obtained, false, true, false},
        {ConsentStatus::Unknown, false, true, false},     {ConsentStatus::Unknown, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << static_cast<int>(c.status) << ", flags " << c.ifNotRequired
                                        << c.ifRequired);
        sdk.consentStatus = c.status;
        Load(std::string(R"({"name": "Link", "components": [{"type": "DeactivateDependingOnUMPRequirement",
            "fields": {"deactivateIfUMPNotRequired": )") +
             (c.ifNotRequired ? "true" : "false") + R"(, "deactivateIfUMPRequired": )" +
             (c.ifRequired ? "true" : "false") + "}}]}");
        // Drops the calls made while loading, so the single status read expected below belongs to
        // the frame that follows.
        TakeCalls();
        test.Step();
        EXPECT_EQ(test.Find("Link").ActiveSelf(), c.active);
        EXPECT_THAT(TakeCalls(), ElementsAre("GetConsentStatus")) << "read once, no update asked";
    }
}

}  // namespace
}  // namespace ads_testing
