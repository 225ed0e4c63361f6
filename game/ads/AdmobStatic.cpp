/*
 * Fills the shared ad identifiers from JSON text, all or nothing. LoadSettings reads the file and
 * hands its text to ParseSettings, which collects the strings in a local copy and replaces ids_
 * only after each check has passed. An empty result means success; with a message, the identifiers
 * held before still stand.
 */
#include "game/ads/AdmobStatic.h"

#include <algorithm>
#include <array>
#include <variant>

#include "platform/content/JsonDocument.h"

namespace game {

engine::Problem AdmobStatic::LoadSettings(const std::filesystem::path& file) {
    const auto text = content::ReadSettingsText(file);
    if (!text) {
        return file.string() + ": cannot be read";
    }
    return ParseSettings(*text, file.string());
}

engine::Problem AdmobStatic::ParseSettings(std::string_view text, std::string_view fileName) {
    const std::string where(fileName);
    auto parsed = content::ParseSettingsObject(text, fileName, "ad identifiers");
    if (auto* problem = std::get_if<std::string>(&parsed)) {
        return *problem;
    }
    const nlohmann::json& document = std::get<nlohmann::json>(parsed);
    Ids read;
    // Ties each JSON key to its slot in read, so one table drives both the required-field check
    // and the unknown-key check.
    const std::array<std::pair<const char*, std::string*>, 4> fields{{
        {"appId", &read.appId},
        {"rewardedAdUnitId", &read.rewardedAdUnitId},
        {"interstitialAdUnitId", &read.interstitialAdUnitId},
        {"bannerAdUnitId", &read.bannerAdUnitId},
    }};
    for (const auto& [name, target] : fields) {
        const auto found = document.find(name);
        if (found == document.end()) {
            return where + ": field \"" + name + "\" is missing";
        }
        if (!found->is_string() || found->get_ref<const std::string&>().empty()) {
            return where + ": field \"" + name + "\" must be a non-empty string";
        }
        *target = found->get<std::string>();
    }
    // Runs after the required fields, so a misspelt key that replaces a real one is reported as
    // missing, not as unknown.
    for (const auto& item : document.items()) {
        const std::string& key = item.key();
        const bool known =
            std::any_of(fields.begin(), fields.end(), [&](const auto& field) { return key == field.first; });
        if (!known) {
            return where + ": field \"" + key + "\" is not an ad setting";
        }
    }
    ids_ = std::move(read);
    return std::nullopt;
}

}  // namespace game
