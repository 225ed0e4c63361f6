/*
 * Reads an ad policy written as comma-separated key=value entries. MakeKeys builds a table in
 * which each key carries its descriptions and a reader that parses a value and stores it in the
 * policy fields the key was built for. ParseAdPolicy splits the text, looks each key up in that
 * table and runs its reader. Entries apply from left to right on a copy, so a later entry wins
 * over an earlier one, and the caller's policy changes only when the whole text is good.
 */
#include "platform/ads/AdPolicy.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "platform/engine/NumberText.h"

namespace ads {

namespace {

std::optional<Chance> ParseChance(std::string_view text) {
    if (std::optional<double> probability = engine::ParseDecimal(text)) {
        if (*probability < 0.0 || *probability > 1.0) return std::nullopt;
        return Chance{*probability, ""};
    }
    // find_first_not_of finds nothing wrong in empty text, so emptiness needs its own test.
    if (text.empty() || text.find_first_not_of("yn") != std::string_view::npos) return std::nullopt;
    return Chance{0.0, std::string(text)};
}

std::optional<double> ParseSeconds(std::string_view text) {
    std::optional<double> seconds = engine::ParseDecimal(text);
    if (!seconds || *seconds < 0.0) return std::nullopt;
    return seconds;
}

// Adds the refusal of 0 to ParseSeconds; the ad length uses this one, while a latency of 0 is
// allowed.
std::optional<double> ParsePositiveSeconds(std::string_view text) {
    std::optional<double> seconds = ParseSeconds(text);
    if (!seconds || *seconds <= 0.0) return std::nullopt;
    return seconds;
}

constexpr std::string_view kChance = "a probability 0..1 or a y/n sequence";

/// A key whose value is a chance, set on every one of targets.
AdPolicyKey ChanceKey(std::string name, std::string sets, std::vector<Chance AdPolicy::*> targets) {
    // The lambda keeps its own copy of targets because it lives on in the key table after this
    // call returns. A bad value returns before the first target is written, so the targets are set
    // together or not at all.
    return {std::move(name), std::string(kChance), std::move(sets), [targets](std::string_view text, AdPolicy& policy) {
                const std::optional<Chance> chance = ParseChance(text);
                if (!chance) return false;
                for (Chance AdPolicy::*target : targets) policy.*target = *chance;
                return true;
            }};
}

/// A key whose value is read by parse into target.
template <class T, class Parse>
AdPolicyKey ValueKey(std::string name, std::string value, std::string sets, T AdPolicy::*target, Parse parse) {
    return {std::move(name), std::move(value), std::move(sets),
            [target, parse](std::string_view text, AdPolicy& policy) {
                auto parsed = parse(text);
                // Tests only the outer optional. For expiry and viewer the parsed value is itself
                // an optional: "never" gives a filled outer one around an empty inner one, so it
                // counts as read and the field is set to none.
                if (!parsed) return false;
                policy.*target = *parsed;
                return true;
            }};
}

/// A key whose value is one of the named choices; help and errors list the names.
template <class T>
AdPolicyKey ChoiceKey(std::string name, std::string sets, T AdPolicy::*target,
                      std::vector<std::pair<std::string, T>> choices) {
    std::string names;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // Three names join as "required, not-required or unknown", two as "ok or error".
        names += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i].first;
    }
    return ValueKey(std::move(name), std::move(names), std::move(sets), target,
                    [choices](std::string_view text) -> std::optional<T> {
                        for (const std::pair<std::string, T>& choice : choices) {
                            // The match is exact, including case. Returning an optional keeps a
                            // choice of false apart from no match: "close-reward" is a found
                            // false, an unknown name is nullopt.
                            if (text == choice.first) return choice.second;
                        }
                        return std::nullopt;
                    });
}

using MaybeSeconds = std::optional<double>;

/// "never" as none, else seconds.
std::optional<MaybeSeconds> ParseExpiry(std::string_view text) {
    if (text == "never") return MaybeSeconds();
    const MaybeSeconds seconds = ParseSeconds(text);
    // Without this test a bad number would be wrapped as an empty inner value and pass for
    // "never".
    if (!seconds) return std::nullopt;
    return seconds;
}

/// "complete" as none, else "close:" and the second the viewer closes at.
std::optional<MaybeSeconds> ParseViewer(std::string_view text) {
    if (text == "complete") return MaybeSeconds();
    constexpr std::string_view kClose = "close:";
    if (!text.starts_with(kClose)) return std::nullopt;
    // For "close:2.5" this hands on "2.5".
    const MaybeSeconds seconds = ParseSeconds(text.substr(kClose.size()));
    // As in ParseExpiry, a bad number must fail here, or it would read as "complete".
    if (!seconds) return std::nullopt;
    return seconds;
}

std::optional<unsigned> ParseSeed(std::string_view text) {
    unsigned seed = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, seed);
    // from_chars stops at the first character that is not a digit, so "12x" gives no error but
    // leaves stop short of end. A minus sign, empty text or a number too large for unsigned is
    // reported through error.
    if (error != std::errc() || stop != end) return std::nullopt;
    return seed;
}

std::vector<AdPolicyKey> MakeKeys() {
    std::vector<AdPolicyKey> keys;
    // Shares its fields with the three keys below, so order matters: "fill=1,bannerFill=0" turns
    // off only banners, while "bannerFill=0,fill=1" ends with all three at 1.
    keys.push_back(ChanceKey("fill", "the share of requests that fill, for every kind",
                             {&AdPolicy::rewardedFill, &AdPolicy::interstitialFill, &AdPolicy::bannerFill}));
    keys.push_back(ChanceKey("rewardedFill", "the share of rewarded ad requests that fill", {&AdPolicy::rewardedFill}));
    keys.push_back(ChanceKey("interstitialFill", "the share of interstitial ad requests that fill",
                             {&AdPolicy::interstitialFill}));
    keys.push_back(ChanceKey("bannerFill", "the share of banner requests that fill", {&AdPolicy::bannerFill}));
    keys.push_back(ChanceKey("showFail", "how often showing a full-screen ad fails", {&AdPolicy::showFailure}));
    keys.push_back(
        ValueKey("latency", "seconds, 0 or more", "from a call to its answer", &AdPolicy::latency, ParseSeconds));
    keys.push_back(
        ValueKey("expiry", "seconds or never", "how long a loaded ad stays showable", &AdPolicy::expiry, ParseExpiry));
    keys.push_back(ValueKey("length", "seconds, more than 0",
                            "how long a full-screen ad runs before it counts as watched", &AdPolicy::adLength,
                            ParsePositiveSeconds));
    keys.push_back(ValueKey("viewer", "complete or close:SECONDS", "headless, when the viewer closes a full-screen ad",
                            &AdPolicy::viewerClosesAt, ParseViewer));
    keys.push_back(ChoiceKey<bool>("order",
                                   "for a watched rewarded ad, whether the reward reaches the game before the close",
                                   &AdPolicy::rewardBeforeClose, {{"reward-close", true}, {"close-reward", false}}));
    keys.push_back(ChoiceKey<ConsentRegion>("region", "whether consent is required; required meets the form at start",
                                            &AdPolicy::region,
                                            {{"required", ConsentRegion::Required},
                                             {"not-required", ConsentRegion::NotRequired},
                                             {"unknown", ConsentRegion::Unknown}}));
    keys.push_back(ChoiceKey<FormAnswer>(
        "form", "headless, the consent form's answer", &AdPolicy::formAnswer,
        {{"obtained", FormAnswer::Obtained}, {"dismissed", FormAnswer::Dismissed}, {"error", FormAnswer::Error}}));
    keys.push_back(ChoiceKey<CanRequestAdsRule>(
        "canRequestAds", "whether ads may be requested; auto: once consent is obtained or not required",
        &AdPolicy::canRequestAds,
        {{"auto", CanRequestAdsRule::Auto}, {"yes", CanRequestAdsRule::Yes}, {"no", CanRequestAdsRule::No}}));
    // The field records failure, so "ok" maps to false and "error" to true.
    keys.push_back(ChoiceKey<bool>("consentUpdate", "whether the consent information update succeeds",
                                   &AdPolicy::consentUpdateFails, {{"ok", false}, {"error", true}}));
    keys.push_back(ValueKey("seed", "a whole number 0 or more",
                            "the network's random draws: fills by probability and which house ad shows",
                            &AdPolicy::seed, ParseSeed));
    return keys;
}

}  // namespace

const std::vector<AdPolicyKey>& AdPolicyKeys() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid between calls.
    static const std::vector<AdPolicyKey> keys = MakeKeys();
    return keys;
}

engine::Problem ParseAdPolicy(std::string_view policyText, AdPolicy& policy) {
    // Starts from the caller's values, so keys the text does not mention keep them.
    AdPolicy parsed = policy;
    const auto problem = [policyText](const std::string& what) {
        return "ad policy \"" + std::string(policyText) + "\": " + what;
    };
    std::size_t start = 0;
    // The comparison includes the size itself so that a comma at the very end gets one more pass,
    // which finds the empty entry after it. When no comma is left, start becomes size + 1 and the
    // loop ends: for "a=1,b=2", 7 characters long, start would go 0, 4, 8.
    while (start <= policyText.size()) {
        const std::size_t comma = policyText.find(',', start);
        const std::string_view entry =
            policyText.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        start = comma == std::string_view::npos ? policyText.size() + 1 : comma + 1;
        if (entry.empty()) {
            // Empty policy text is accepted and changes nothing.
            if (policyText.empty()) break;
            return problem("an empty entry (two commas, or one at an end)");
        }
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos) {
            return problem("\"" + std::string(entry) + "\" is not key=value");
        }
        const std::string_view key = entry.substr(0, equals);
        // Only the first '=' splits the entry; a second one stays in the value for the reader to
        // judge. Spaces are not trimmed, so " fill" is an unknown key.
        const std::string_view value = entry.substr(equals + 1);
        const std::vector<AdPolicyKey>& keys = AdPolicyKeys();
        const auto known = std::find_if(keys.begin(), keys.end(),
                                        [key](const AdPolicyKey& candidate) { return candidate.name == key; });
        if (known == keys.end()) return problem("unknown key \"" + std::string(key) + "\"");
        if (!known->read(value, parsed)) {
            return problem("bad value \"" + std::string(value) + "\" for " + known->name + ", expected " +
                           known->value);
        }
    }
    policy = std::move(parsed);
    return std::nullopt;
}

}  // namespace ads
