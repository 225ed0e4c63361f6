/*
 * Turns each SDK call into a log line and, where an answer is due, a stored callback that the test
 * runs later. Request methods append to a list per kind; the Fill, Fail and GiveForm helpers pick
 * an entry by index and answer it. Ads, banners and forms made here share the SDK's log pointer,
 * so their lines fall into one sequence with the SDK's own. Entries stay listed after being
 * answered, so indexes do not shift and one load can be answered twice.
 */
#include "tests/support/ScriptedAdsSdk.h"

#include <gtest/gtest.h>

namespace testing_support {

// A request with the extra pair "npa" and "1" reads "npa=1"; one without extras reads "plain".
std::string Describe(const ads::AdRequest& request) {
    if (!request.Extra()) return "plain";
    return request.Extra()->first + "=" + request.Extra()->second;
}

// Can be const because it writes through the shared pointer and leaves the ad itself unchanged.
// "Show" on an ad named "rewarded#2" becomes "Show rewarded#2".
void ScriptedFullScreenAd::Record(const std::string& call) const { log_->push_back(call + " " + name_); }

bool ScriptedFullScreenAd::QueryCanShow() {
    Record("CanShow");
    // The line is already logged by now, so a query that throws still shows up in the log. The
    // throw takes precedence over canShow.
    if (throwOnCanShow) throw ads::AdSdkFailure("scripted: " + name_ + " went bad");
    return canShow;
}

void ScriptedFullScreenAd::DestroyAd() {
    Record("Destroy");
    // Counted before the possible throw, so destroyCount tells how often destruction was tried,
    // not how often it succeeded.
    ++destroyCount;
    if (throwOnDestroy) throw ads::AdSdkFailure("scripted: " + name_ + " went bad");
}

void ScriptedFullScreenAd::Open() {
    // Calling an empty std::function throws std::bad_function_call, hence the test here and in the
    // other event helpers.
    if (events.opened) events.opened();
}

void ScriptedFullScreenAd::Close() {
    if (events.closed) events.closed();
}

void ScriptedFullScreenAd::FailToShow(ads::AdError error) {
    if (events.failedToShow) events.failedToShow(error);
}

// Showing fires no event by itself; the test follows with Open, Close, FailToShow or EarnReward in
// the order it wants. A second Show replaces the callback kept from the first.
void ScriptedRewardedAd::Show(std::function<void(const ads::Reward&)> onEarned) {
    Record("Show");
    ++showCount;
    onEarnedReward = std::move(onEarned);
}

void ScriptedRewardedAd::EarnReward(ads::Reward reward) {
    // A failed ASSERT returns from this helper only, so the calling test carries on with the
    // failure recorded and no reward given.
    ASSERT_TRUE(onEarnedReward) << "the ad was not shown with a reward callback";
    onEarnedReward(reward);
}

void ScriptedInterstitialAd::Show() {
    Record("Show");
    ++showCount;
}

void ScriptedBannerAd::ReportLoaded() {
    if (events.loaded) events.loaded();
}

void ScriptedBannerAd::ReportFailed(ads::AdError error) {
    if (events.failedToLoad) events.failedToLoad(error);
}

// Only notes the request; the outcome comes when the test calls ReportLoaded or ReportFailed.
void ScriptedBannerAd::Load(const ads::AdRequest& request) {
    log_->push_back("LoadBanner " + adUnitId + " " + Describe(request));
    loads.push_back(request);
}

void ScriptedBannerAd::Hide() {
    log_->push_back("HideBanner " + adUnitId);
    hidden = true;
}

void ScriptedBannerAd::Destroy() {
    log_->push_back("DestroyBanner " + adUnitId);
    // As with full-screen ads, the attempt is counted even when the throw follows.
    ++destroyCount;
    if (throwOnDestroy) throw ads::AdSdkFailure("scripted: banner went bad");
}

void ScriptedConsentForm::Show(ads::ErrorOrNone onDismissed) {
    log_->push_back("ShowConsentForm");
    // Each Show adds an entry, so a form shown twice holds two callbacks that can be run
    // separately.
    shows.push_back(std::move(onDismissed));
}

std::shared_ptr<ScriptedRewardedAd> ScriptedAdsSdk::FillRewarded(std::size_t index) {
    // ASSERT_LT contains a plain return and so compiles only in void functions. Here EXPECT_LT
    // reports the bad index and the next line leaves with null before the list is read.
    EXPECT_LT(index, rewardedLoads.size()) << "no such rewarded load";
    if (index >= rewardedLoads.size()) return nullptr;
    // The counter is shared by rewarded and interstitial ads: filling one of each gives
    // "rewarded#1" and "interstitial#2", so a number names one ad across both kinds.
    auto ad = std::make_shared<ScriptedRewardedAd>(calls, "rewarded#" + std::to_string(++adsMade_));
    // The game's callback runs before this returns, so whatever it does with the ad has already
    // happened when the test gets the pointer.
    rewardedLoads[index].onLoaded(ad, std::nullopt);
    return ad;
}

void ScriptedAdsSdk::FailRewarded(std::size_t index, ads::AdError error) {
    ASSERT_LT(index, rewardedLoads.size()) << "no such rewarded load";
    // Failure is a null ad with an error, the reverse of a fill, which passes an ad and no error.
    rewardedLoads[index].onLoaded(nullptr, error);
}

std::shared_ptr<ScriptedInterstitialAd> ScriptedAdsSdk::FillInterstitial(std::size_t index) {
    EXPECT_LT(index, interstitialLoads.size()) << "no such interstitial load";
    if (index >= interstitialLoads.size()) return nullptr;
    auto ad = std::make_shared<ScriptedInterstitialAd>(calls, "interstitial#" + std::to_string(++adsMade_));
    interstitialLoads[index].onLoaded(ad, std::nullopt);
    return ad;
}

void ScriptedAdsSdk::FailInterstitial(std::size_t index, ads::AdError error) {
    ASSERT_LT(index, interstitialLoads.size()) << "no such interstitial load";
    interstitialLoads[index].onLoaded(nullptr, error);
}

std::shared_ptr<ScriptedConsentForm> ScriptedAdsSdk::GiveForm(std::size_t index) {
    EXPECT_LT(index, formLoads.size()) << "no such form load";
    if (index >= formLoads.size()) return nullptr;
    // Forms carry no number, so the log alone cannot tell which of several forms was shown.
    auto form = std::make_shared<ScriptedConsentForm>(calls);
    formLoads[index](form, std::nullopt);
    return form;
}

// Matches from the start of a line: "LoadRewarded" finds a load for any unit, while "rewarded#1"
// finds nothing, since the call name comes first.
bool ScriptedAdsSdk::Called(const std::string& prefix) const {
    for (const std::string& call : *calls) {
        if (call.starts_with(prefix)) return true;
    }
    return false;
}

void ScriptedAdsSdk::Initialize(std::function<void()> onComplete) {
    calls->push_back("Initialize");
    initializations.push_back(std::move(onComplete));
}

void ScriptedAdsSdk::LoadRewarded(const std::string& adUnitId, const ads::AdRequest& request,
                                  ads::LoadedRewarded onLoaded) {
    calls->push_back("LoadRewarded " + adUnitId + " " + Describe(request));
    // The position in this list is the index FillRewarded and FailRewarded take, so the first load
    // is 0.
    rewardedLoads.push_back({adUnitId, request, std::move(onLoaded)});
}

void ScriptedAdsSdk::LoadInterstitial(const std::string& adUnitId, const ads::AdRequest& request,
                                      ads::LoadedInterstitial onLoaded) {
    calls->push_back("LoadInterstitial " + adUnitId + " " + Describe(request));
    interstitialLoads.push_back({adUnitId, request, std::move(onLoaded)});
}

std::shared_ptr<ads::BannerAd> ScriptedAdsSdk::CreateTopBanner(const std::string& adUnitId) {
    calls->push_back("CreateTopBanner " + adUnitId);
    // Stored under its concrete type but returned as the interface, so the test can script the
    // very banner the game holds.
    banners.push_back(std::make_shared<ScriptedBannerAd>(calls, adUnitId));
    return banners.back();
}

void ScriptedAdsSdk::UpdateConsentInfo(const ads::ConsentRequest& request, ads::ErrorOrNone onUpdated) {
    calls->push_back("UpdateConsentInfo");
    consentUpdates.push_back({request, std::move(onUpdated)});
}

ads::ConsentStatus ScriptedAdsSdk::GetConsentStatus() const {
    // Queries are logged too, so asking twice adds two lines. The answer is independent of
    // canRequestAds; a test that changes one must set the other itself.
    calls->push_back("GetConsentStatus");
    return consentStatus;
}

bool ScriptedAdsSdk::CanRequestAds() const {
    calls->push_back("CanRequestAds");
    return canRequestAds;
}

void ScriptedAdsSdk::LoadAndShowConsentFormIfRequired(ads::ErrorOrNone onDismissed) {
    calls->push_back("LoadAndShowConsentFormIfRequired");
    // Kept apart from formLoads, so GiveForm cannot finish this request; the test runs the entry
    // directly.
    formsIfRequired.push_back(std::move(onDismissed));
}

void ScriptedAdsSdk::LoadConsentForm(ads::LoadedConsentForm onLoaded) {
    calls->push_back("LoadConsentForm");
    formLoads.push_back(std::move(onLoaded));
}

}  // namespace testing_support
