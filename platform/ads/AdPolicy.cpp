#include "platform/ads/AdPolicy.h"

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
    if (text.empty() || text.find_first_not_of("yn") != std::string_view::npos) return std::nullopt;
    return Chance{0.0, std::string(text)};
}

std::optional<double> ParseSeconds(std::string_view text) {
    std::optional<double> seconds = engine::ParseDecimal(text);
    if (!seconds || *seconds < 0.0) return std::nullopt;
    return seconds;
}

template <class T>
std::optional<T> ParseChoice(std::string_view text, std::initializer_list<std::pair<std::string_view, T>> choices) {
    for (const auto& [name, value] : choices) {
        if (text == name) return value;
    }
    return std::nullopt;
}

// Applies one key; false when the value does not fit the key, with expected saying what would.
bool Apply(std::string_view key, std::string_view value, AdPolicy& policy, std::string& expected, bool& knownKey) {
    knownKey = true;
    const auto chance = [&](std::initializer_list<Chance*> targets) {
        expected = "a probability 0..1 or a sequence of y and n";
        std::optional<Chance> parsed = ParseChance(value);
        if (!parsed) return false;
        for (Chance* target : targets) *target = *parsed;
        return true;
    };
    const auto seconds = [&](auto& target) {
        expected = "seconds (0 or more)";
        std::optional<double> parsed = ParseSeconds(value);
        if (!parsed) return false;
        target = *parsed;
        return true;
    };
    const auto choice = [&](auto& target, std::string_view names, auto choices) {
        expected = std::string("one of ") + std::string(names);
        auto parsed = ParseChoice(value, choices);
        if (!parsed) return false;
        target = *parsed;
        return true;
    };

    if (key == "fill") return chance({&policy.rewardedFill, &policy.interstitialFill, &policy.bannerFill});
    if (key == "rewardedFill") return chance({&policy.rewardedFill});
    if (key == "interstitialFill") return chance({&policy.interstitialFill});
    if (key == "bannerFill") return chance({&policy.bannerFill});
    if (key == "showFail") return chance({&policy.showFailure});
    if (key == "latency") return seconds(policy.latency);
    if (key == "length") {
        expected = "seconds (more than 0)";
        std::optional<double> parsed = ParseSeconds(value);
        if (!parsed || *parsed <= 0.0) return false;
        policy.adLength = *parsed;
        return true;
    }
    if (key == "expiry") {
        if (value == "never") {
            policy.expiry.reset();
            return true;
        }
        expected = "seconds or never";
        std::optional<double> parsed = ParseSeconds(value);
        if (!parsed) return false;
        policy.expiry = *parsed;
        return true;
    }
    if (key == "viewer") {
        expected = "complete or close:SECONDS";
        if (value == "complete") {
            policy.viewerClosesAt.reset();
            return true;
        }
        constexpr std::string_view kClose = "close:";
        if (!value.starts_with(kClose)) return false;
        std::optional<double> parsed = ParseSeconds(value.substr(kClose.size()));
        if (!parsed) return false;
        policy.viewerClosesAt = *parsed;
        return true;
    }
    if (key == "order") {
        return choice(
            policy.rewardBeforeClose, "reward-close, close-reward",
            std::initializer_list<std::pair<std::string_view, bool>>{{"reward-close", true}, {"close-reward", false}});
    }
    if (key == "region") {
        return choice(policy.region, "required, not-required, unknown",
                      std::initializer_list<std::pair<std::string_view, ConsentRegion>>{
                          {"required", ConsentRegion::Required},
                          {"not-required", ConsentRegion::NotRequired},
                          {"unknown", ConsentRegion::Unknown}});
    }
    if (key == "form") {
        return choice(
            policy.formAnswer, "obtained, dismissed, error",
            std::initializer_list<std::pair<std::string_view, FormAnswer>>{{"obtained", FormAnswer::Obtained},
                                                                           {"dismissed", FormAnswer::Dismissed},
                                                                           {"error", FormAnswer::Error}});
    }
    if (key == "canRequestAds") {
        return choice(
            policy.canRequestAds, "auto, yes, no",
            std::initializer_list<std::pair<std::string_view, CanRequestAdsRule>>{
                {"auto", CanRequestAdsRule::Auto}, {"yes", CanRequestAdsRule::Yes}, {"no", CanRequestAdsRule::No}});
    }
    if (key == "consentUpdate") {
        return choice(policy.consentUpdateFails, "ok, error",
                      std::initializer_list<std::pair<std::string_view, bool>>{{"ok", false}, {"error", true}});
    }
    if (key == "seed") {
        expected = "a whole number 0 or more";
        unsigned seed = 0;
        const char* end = value.data() + value.size();
        auto [stop, error] = std::from_chars(value.data(), end, seed);
        if (error != std::errc() || stop != end) return false;
        policy.seed = seed;
        return true;
    }
    knownKey = false;
    return false;
}

}  // namespace

engine::Problem ParseAdPolicy(std::string_view policyText, AdPolicy& policy) {
    AdPolicy parsed = policy;
    const auto problem = [policyText](const std::string& what) {
        return "ad policy \"" + std::string(policyText) + "\": " + what;
    };
    std::size_t start = 0;
    while (start <= policyText.size()) {
        const std::size_t comma = policyText.find(',', start);
        const std::string_view entry =
            policyText.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        start = comma == std::string_view::npos ? policyText.size() + 1 : comma + 1;
        if (entry.empty()) {
            if (policyText.empty()) break;
            return problem("an empty entry (two commas, or one at an end)");
        }
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos) {
            return problem("\"" + std::string(entry) + "\" is not key=value");
        }
        const std::string_view key = entry.substr(0, equals);
        const std::string_view value = entry.substr(equals + 1);
        std::string expected;
        bool knownKey = false;
        if (!Apply(key, value, parsed, expected, knownKey)) {
            if (!knownKey) return problem("unknown key \"" + std::string(key) + "\"");
            return problem("bad value \"" + std::string(value) + "\" for " + std::string(key) + ", expected " +
                           expected);
        }
    }
    policy = std::move(parsed);
    return std::nullopt;
}

}  // namespace ads
