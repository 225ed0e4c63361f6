// Reads the input as each settings file of the content folder: the store page (store.json), the
// ad identifiers (ads.json) and the house ads (house-ads.json). Refused text keeps what was loaded
// before and names the file; store links that are taken hold only the characters their checks
// allow, since the window hands the web link to another program.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/FuzzSupport.h"
#include "game/ads/AdmobStatic.h"
#include "game/flow/StoreLinks.h"
#include "platform/ads/HouseAdCatalog.h"

namespace {

// The ranges are compared directly, so the locale plays no part, and the bytes of a multi-byte
// UTF-8 character fail whether char is signed or not. '&', '%' and spaces fail too.
bool IsLinkCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-' || c == ':' || c == '/' || c == '?' || c == '=';
}

bool IsPlainLink(const std::string& link, std::string_view start) {
    return link.starts_with(start) && std::all_of(link.begin(), link.end(), IsLinkCharacter);
}

void CheckStoreLinks(std::string_view text) {
    // Copies taken before the parse, so that a refusal can be compared with what stood before it.
    const std::string app = game::StoreLinks::StoreAppLink();
    const std::string web = game::StoreLinks::StoreWebLink();
    // A problem that holds a value means the text was refused, and the links must then read
    // exactly as they did.
    if (const engine::Problem problem = game::StoreLinks::ParseSettings(text, "store.json")) {
        if (!problem->starts_with("store.json: ")) fuzz::Fail("a store settings problem does not name the file");
        if (game::StoreLinks::StoreAppLink() != app || game::StoreLinks::StoreWebLink() != web) {
            fuzz::Fail("refused store settings changed the links");
        }
        return;
    }
    if (!IsPlainLink(game::StoreLinks::StoreAppLink(), "market://details?id=") ||
        !IsPlainLink(game::StoreLinks::StoreWebLink(), "https://")) {
        fuzz::Fail("taken store settings gave a link with characters outside its checks");
    }
}

// Gathers the identifiers in a fixed order, so two snapshots compare element by element with a
// single !=.
std::array<std::string, 4> AdIdentifiers() {
    using game::AdmobStatic;
    return {AdmobStatic::appId(), AdmobStatic::rewardedAdUnitId(), AdmobStatic::interstitialAdUnitId(),
            AdmobStatic::bannerAdUnitId()};
}

void CheckAdIdentifiers(std::string_view text) {
    const std::array<std::string, 4> before = AdIdentifiers();
    if (const engine::Problem problem = game::AdmobStatic::ParseSettings(text, "ads.json")) {
        if (!problem->starts_with("ads.json: ")) fuzz::Fail("an ad settings problem does not name the file");
        if (AdIdentifiers() != before) fuzz::Fail("refused ad settings changed the identifiers");
        return;
    }
    const std::array<std::string, 4> taken = AdIdentifiers();
    if (std::any_of(taken.begin(), taken.end(), [](const std::string& id) { return id.empty(); })) {
        fuzz::Fail("taken ad settings left an identifier empty");
    }
}

void CheckHouseAds(std::string_view text) {
    // The result comes back as a value, so a refusal leaves no earlier state to compare with here.
    const auto parsed = ads::ParseHouseAds(text, "house-ads.json");
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        if (!problem->starts_with("house-ads.json: ")) fuzz::Fail("a house ads problem does not name the file");
        return;
    }
    const ads::HouseAds& taken = std::get<ads::HouseAds>(parsed);
    if (taken.empty()) fuzz::Fail("taken house ads hold no creative");
    for (const ads::HouseAdCreative& creative : taken) {
        if (creative.id.empty() || creative.title.empty() || creative.picture.empty()) {
            fuzz::Fail("a taken house ad has an empty text");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view borrows the fuzzer's bytes without a copy: it ends at size, not at a terminating
    // zero, and may hold zero bytes.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The links and identifiers outlive this call, so an input is compared with what earlier
    // inputs left behind, not with fresh defaults.
    CheckStoreLinks(text);
    CheckAdIdentifiers(text);
    CheckHouseAds(text);
    return 0;
}
