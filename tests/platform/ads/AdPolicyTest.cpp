/*
 * Feeds ads::ParseAdPolicy comma-separated key=value texts from tables and checks both outcomes: a
 * good text fills the AdPolicy handed in and gives no problem, a bad one gives a message and
 * leaves the policy as it was. Each parse gets a new policy, so no row depends on an earlier one.
 * The last test walks ads::AdPolicyKeys(), so the parser's own key list decides which keys must be
 * tried.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ads/AdPolicy.h"

namespace {

using ads::AdPolicy;

// One text and a predicate over the policy it produces. The predicate joins several field checks
// into one bool, so a failure prints the text but not which field differed.
struct GoodSpec {
    const char* policyText;
    std::function<bool(const AdPolicy&)> holds;
};

TEST(AdPolicyTest, GoodSpecsSetWhatTheyName) {
    // The empty text is valid and leaves the defaults, a fill probability of 1.0 and a latency of
    // 0.0.
    const GoodSpec cases[] = {
        {"", [](const AdPolicy& p) { return p.rewardedFill.probability == 1.0 && p.latency == 0.0; }},
        {"fill=0.8,latency=0.4,viewer=complete",
         [](const AdPolicy& p) {
             // The one key fill sets all three ad kinds, and viewer=complete leaves viewerClosesAt
             // empty. The comparisons are exact, so the parsed number must be the same double as
             // the literal.
             return p.rewardedFill.probability == 0.8 && p.interstitialFill.probability == 0.8 &&
                    p.bannerFill.probability == 0.8 && p.latency == 0.4 && !p.viewerClosesAt;
         }},
        {"fill=0,rewardedFill=yyn",
         [](const AdPolicy& p) { return p.rewardedFill.sequence == "yyn" && p.bannerFill.probability == 0.0; }},
        {"viewer=close:2.5,order=close-reward",
         [](const AdPolicy& p) { return p.viewerClosesAt == 2.5 && !p.rewardBeforeClose; }},
        {"expiry=30,length=3,showFail=n",
         [](const AdPolicy& p) { return p.expiry == 30.0 && p.adLength == 3.0 && p.showFailure.sequence == "n"; }},
        {"expiry=never", [](const AdPolicy& p) { return !p.expiry; }},
        {"region=required,form=dismissed,canRequestAds=no,consentUpdate=error,seed=7",
         [](const AdPolicy& p) {
             return p.region == ads::ConsentRegion::Required && p.formAnswer == ads::FormAnswer::Dismissed &&
                    p.canRequestAds == ads::CanRequestAdsRule::No && p.consentUpdateFails && p.seed == 7u;
         }},
    };
    for (const GoodSpec& c : cases) {
        AdPolicy policy;
        EXPECT_EQ(ads::ParseAdPolicy(c.policyText, policy), std::nullopt) << c.policyText;
        EXPECT_TRUE(c.holds(policy)) << c.policyText;
    }
}

// namedInError is a fragment that must occur somewhere in the message, not the whole message.
struct BadSpec {
    const char* policyText;
    const char* namedInError;
};

TEST(AdPolicyTest, BadSpecsNameTheKeyOrValueAndChangeNothing) {
    // Number rows cover a value out of range (1.5), a missing one and one with trailing text
    // (0.4s). A trailing comma counts as an empty entry, although a wholly empty text is accepted.
    const BadSpec cases[] = {
        {"fil=0.8", "unknown key \"fil\""},
        {"fill=1.5", "bad value \"1.5\" for fill"},
        {"fill=yes", "bad value \"yes\" for fill"},
        {"fill=", "bad value \"\" for fill"},
        {"latency=-1", "bad value \"-1\" for latency"},
        {"latency=0.4s", "bad value \"0.4s\" for latency"},
        {"length=0", "bad value \"0\" for length"},
        {"viewer=close", "bad value \"close\" for viewer"},
        {"viewer=close:soon", "bad value \"close:soon\" for viewer"},
        {"order=whatever", "expected reward-close or close-reward"},
        {"region=eu", "bad value \"eu\" for region"},
        {"seed=-3", "bad value \"-3\" for seed"},
        {"fill=0.5,,latency=1", "an empty entry"},
        {"fill=0.5,", "an empty entry"},
        {"latency", "\"latency\" is not key=value"},
    };
    for (const BadSpec& c : cases) {
        AdPolicy policy;
        // 9.0 differs from the default 0.0, so a parser that reset the policy on failure would be
        // caught as well.
        policy.latency = 9.0;
        const engine::Problem error = ads::ParseAdPolicy(c.policyText, policy);
        // Must be an ASSERT, because the next check dereferences error.
        ASSERT_TRUE(error) << c.policyText;
        EXPECT_NE(error->find(c.namedInError), std::string::npos) << c.policyText << " gave: " << *error;
        EXPECT_EQ(policy.latency, 9.0) << c.policyText;
        // In "fill=0.5,,latency=1" the first entry is good by itself. The probability must still
        // be the default 1.0, so nothing may be applied before the whole text has parsed.
        EXPECT_EQ(policy.rewardedFill.probability, 1.0) << c.policyText;
    }
}

struct KeyValues {
    const char* key;
    std::vector<const char*> taken;
    const char* refused;
};

// A key added to the table without a line here fails, so every key is tried.
TEST(AdPolicyTest, EveryKeyTakesItsValuesAndRefusesABadOneSayingWhatFits) {
    // Indexed by key name for the lookup below. emplace keeps the first row for a name, so give
    // each key one row.
    const std::map<std::string, KeyValues> cases = [] {
        const KeyValues rows[] = {
            {"fill", {"0", "1", "0.25", "ynn"}, "1.01"},
            {"rewardedFill", {"0.5", "y"}, "-0.1"},
            {"interstitialFill", {"0", "n"}, "yes"},
            {"bannerFill", {"1", "nny"}, ""},
            {"showFail", {"0.1", "nnny"}, "2"},
            {"latency", {"0", "0.4", "12"}, "-1"},
            {"expiry", {"30", "0", "never"}, "soon"},
            {"length", {"3", "0.5"}, "0"},
            {"viewer", {"complete", "close:0", "close:2.5"}, "close:-1"},
            {"order", {"reward-close", "close-reward"}, "reward"},
            {"region", {"required", "not-required", "unknown"}, "eu"},
            {"form", {"obtained", "dismissed", "error"}, "ok"},
            {"canRequestAds", {"auto", "yes", "no"}, "maybe"},
            {"consentUpdate", {"ok", "error"}, "fails"},
            {"seed", {"0", "7", "4294967295"}, "1.5"},
        };
        std::map<std::string, KeyValues> byKey;
        for (const KeyValues& row : rows) byKey.emplace(row.key, row);
        return byKey;
    }();
    for (const ads::AdPolicyKey& key : ads::AdPolicyKeys()) {
        SCOPED_TRACE(key.name);
        const auto found = cases.find(key.name);
        ASSERT_NE(found, cases.end()) << "no values to try for this key";
        for (const char* value : found->second.taken) {
            AdPolicy policy;
            EXPECT_EQ(ads::ParseAdPolicy(key.name + "=" + value, policy), std::nullopt) << value;
        }
        AdPolicy policy;
        // Compares the whole message. For order=reward it begins: ad policy "order=reward": bad
        // value "reward" for order, expected. After that comes key.value, so the wording of what
        // fits is taken from the key list itself.
        EXPECT_EQ(ads::ParseAdPolicy(key.name + "=" + found->second.refused, policy).Message(),
                  "ad policy \"" + key.name + "=" + found->second.refused + "\": bad value \"" + found->second.refused +
                      "\" for " + key.name + ", expected " + key.value);
    }
    // The loop proves that every policy key has a row. Equal sizes then rule out the reverse, a
    // row left behind for a key that is gone.
    EXPECT_EQ(ads::AdPolicyKeys().size(), cases.size()) << "values listed for a key the policy does not take";
}

}  // namespace
