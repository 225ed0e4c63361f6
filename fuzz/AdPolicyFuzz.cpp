// Reads the input as the text of --ads POLICY. Refused text must leave the policy as it was and name
// what is wrong; a policy that is taken then plays the offline network through consent, a rewarded
// ad, an interstitial and the banner, once answered by the policy's viewer (headless) and once by a
// player closing the window's overlay, so every value the text can set reaches the code that uses it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/desktop/AdOverlay.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ads/AdPolicy.h"
#include "platform/ads/OfflineAdNetwork.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"

namespace {

bool IsChance(const ads::Chance& chance) {
    return chance.probability >= 0.0 && chance.probability <= 1.0 &&
           chance.sequence.find_first_not_of("yn") == std::string::npos;
}

/// What every taken policy holds, whatever its text.
void CheckTaken(const ads::AdPolicy& policy) {
    const bool chances = IsChance(policy.rewardedFill) && IsChance(policy.interstitialFill) &&
                         IsChance(policy.bannerFill) && IsChance(policy.showFailure);
    const bool times = policy.latency >= 0.0 && policy.adLength > 0.0 && (!policy.expiry || *policy.expiry >= 0.0) &&
                       (!policy.viewerClosesAt || *policy.viewerClosesAt >= 0.0);
    if (!chances || !times) fuzz::Fail("a taken policy holds a value its keys do not allow");
}

/// Network time between the frames of a run: a quick answer first, then waits long enough for any
/// latency, expiry or length the text may set.
constexpr double kSteps[] = {0.0, 0.1, 0.5, 1.0, 2.0, 4.0, 8.0, 30.0, 120.0, 3600.0, 1e6, 1e12};

/// Loads and shows what the network fills, as the game's ad holders do, for one viewer.
void Play(ads::AdPolicy policy, bool playerIsViewer) {
    policy.playerIsViewer = playerIsViewer;
    engine::MainThreadQueue& mainThread = engine::Service<engine::MainThreadQueue>::Get();
    engine::World world;
    desktop::AdOverlay overlay;
    {
        ads::OfflineAdNetwork network(policy, mainThread);
        std::shared_ptr<ads::RewardedAd> rewarded;
        std::shared_ptr<ads::InterstitialAd> interstitial;
        network.Initialize([] {});
        network.UpdateConsentInfo({}, [&network](std::optional<ads::AdError>) {
            network.LoadAndShowConsentFormIfRequired([](std::optional<ads::AdError>) {});
        });
        network.LoadRewarded("house/rewarded", ads::AdRequest::Plain(),
                             [&](std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError>) { rewarded = ad; });
        network.LoadInterstitial(
            "house/interstitial", ads::AdRequest::WithExtra("npa", "1"),
            [&](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError>) { interstitial = ad; });
        const std::shared_ptr<ads::BannerAd> banner = network.CreateTopBanner("house/banner");
        banner->Load(ads::AdRequest::Plain());

        for (std::size_t i = 0; i < std::size(kSteps); ++i) {
            network.Advance(kSteps[i]);
            mainThread.Drain();
            try {
                if (rewarded != nullptr && rewarded->CanShow()) rewarded->Show([](const ads::Reward&) {});
                if (interstitial != nullptr && interstitial->CanShow()) interstitial->Show();
            } catch (const ads::AdSdkFailure&) {
                // A bad ad is dropped, as the game's holders do.
                rewarded = nullptr;
                interstitial = nullptr;
            }
            overlay.Sync(world, network);
            world.Frame(0.1f);
            if (network.FormWaitingForAnswer()) network.AnswerShownForm(ads::FormAnswer::Obtained);
            // The player closes every other frame, so some ads end early and some are watched out.
            if (i % 2 == 1 && network.AdWaitingForClose()) network.CloseShownAd();
        }
        banner->Hide();
        try {
            banner->Destroy();
        } catch (const ads::AdSdkFailure&) {
        }
    }
    // Answers still queued find the network gone and are dropped.
    mainThread.Drain();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Log silent(nullptr);
    static engine::ScopedService<engine::Log> services(silent);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Not the defaults, so that a refused text writing one of them would show.
    ads::AdPolicy before;
    before.rewardedFill = {0.5, "yn"};
    before.latency = 0.25;
    before.expiry = 9.0;
    before.seed = 7;
    ads::AdPolicy policy = before;
    if (const engine::Problem problem = ads::ParseAdPolicy(text, policy)) {
        if (!problem->starts_with("ad policy \"") || policy != before) {
            fuzz::Fail("a refused policy changed the policy or gave no message");
        }
        return 0;
    }
    CheckTaken(policy);
    Play(policy, false);
    Play(policy, true);
    return 0;
}
