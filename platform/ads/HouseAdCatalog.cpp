/*
 * Turns the house ads' JSON text into a list of creatives, or into a message saying what is wrong
 * and where. LoadHouseAds reads the file and hands its text to ParseHouseAds, which checks the
 * outer object and passes each entry to ReadCreative. The first problem ends the parse, so the
 * caller gets the full list or none of it. ReadCreative's messages name just the field;
 * ParseHouseAds puts the file and the creative in front.
 */
#include "platform/ads/HouseAdCatalog.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/content/JsonDocument.h"
#include "platform/engine/Problem.h"

namespace ads {

namespace {

using Json = nlohmann::json;

template <class T>
struct Named {
    std::string_view name;
    T value;
};

// These tables are both what Choose accepts and what ChoiceNames lists in errors, so an enum value
// without a row cannot be used in the file. The array size has to grow with the rows.
constexpr std::array<Named<HouseAdMotion>, 4> kMotions{{
    {"bob", HouseAdMotion::Bob},
    {"wobble", HouseAdMotion::Wobble},
    {"spin", HouseAdMotion::Spin},
    {"shake", HouseAdMotion::Shake},
}};
constexpr std::array<Named<HouseAdBackdrop>, 3> kBackdrops{{
    {"rays", HouseAdBackdrop::Rays},
    {"stripes", HouseAdBackdrop::Stripes},
    {"bubbles", HouseAdBackdrop::Bubbles},
}};

template <class T, std::size_t N>
std::optional<T> Choose(const std::array<Named<T>, N>& choices, const Json& value) {
    // The type is tested first because get_ref throws when the value is not a string.
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    for (const Named<T>& choice : choices) {
        if (text == choice.name) return choice.value;
    }
    return std::nullopt;
}

template <class T, std::size_t N>
std::string ChoiceNames(const std::array<Named<T>, N>& choices) {
    std::string names;
    for (const Named<T>& choice : choices) names += (names.empty() ? "" : ", ") + std::string(choice.name);
    return names;
}

std::optional<engine::Color> ReadColour(const Json& value) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
    // The fourth part starts at 1, so [1, 0.5, 0] reads as 1, 0.5, 0, 1.
    std::array<float, 4> parts{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return std::nullopt;
        const double part = value[i].get<double>();
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // too.
        if (!(part >= 0.0 && part <= 1.0)) return std::nullopt;
        parts[i] = static_cast<float>(part);
    }
    return engine::Color{parts[0], parts[1], parts[2], parts[3]};
}

// Reads one creative; a message naming the field on a problem.
std::variant<HouseAdCreative, std::string> ReadCreative(const Json& entry) {
    if (!entry.is_object()) return std::string("must be an object");
    HouseAdCreative creative;
    // Each row ties a field name to the member it fills. The tables drive both the reading and the
    // check for unknown keys at the end, so a new text or colour member needs just a row and a
    // larger array size here.
    const std::array<std::pair<const char*, std::string*>, 7> texts{{
        {"id", &creative.id},
        {"title", &creative.title},
        {"tagline", &creative.tagline},
        {"price", &creative.price},
        {"finePrint", &creative.finePrint},
        {"banner", &creative.banner},
        {"picture", &creative.picture},
    }};
    const std::array<std::pair<const char*, engine::Color*>, 4> colours{{
        {"top", &creative.top},
        {"bottom", &creative.bottom},
        {"ink", &creative.ink},
        {"accent", &creative.accent},
    }};
    const auto field = [](const char* name) { return "field \"" + std::string(name) + "\""; };
    // Called before each at(), which throws on a missing key.
    const auto missing = [&](const char* name) -> engine::Problem {
        if (entry.contains(name)) return std::nullopt;
        return field(name) + " is missing";
    };
    for (const auto& [name, target] : texts) {
        if (auto problem = missing(name)) return *problem;
        const Json& value = entry.at(name);
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            return field(name) + " must be a non-empty string";
        }
        *target = value.get<std::string>();
    }
    for (const auto& [name, target] : colours) {
        if (auto problem = missing(name)) return *problem;
        const std::optional<engine::Color> colour = ReadColour(entry.at(name));
        if (!colour) return field(name) + " must be a colour [r, g, b] or [r, g, b, a] of numbers 0..1";
        *target = *colour;
    }
    if (auto problem = missing("motion")) return *problem;
    const std::optional<HouseAdMotion> motion = Choose(kMotions, entry.at("motion"));
    if (!motion) return field("motion") + " must be one of " + ChoiceNames(kMotions);
    creative.motion = *motion;
    if (auto problem = missing("backdrop")) return *problem;
    const std::optional<HouseAdBackdrop> backdrop = Choose(kBackdrops, entry.at("backdrop"));
    if (!backdrop) return field("backdrop") + " must be one of " + ChoiceNames(kBackdrops);
    creative.backdrop = *backdrop;

    // Unknown keys are looked for last, so a misspelt field is first reported as the missing one:
    // with "titel" in place of "title", the message says that "title" is missing.
    for (const auto& item : entry.items()) {
        const std::string& key = item.key();
        const bool known =
            key == "motion" || key == "backdrop" ||
            std::any_of(texts.begin(), texts.end(), [&](const auto& text) { return key == text.first; }) ||
            std::any_of(colours.begin(), colours.end(), [&](const auto& colour) { return key == colour.first; });
        if (!known) return field(key.c_str()) + " is not a house ad setting";
    }
    return creative;
}

}  // namespace

std::variant<HouseAds, std::string> ParseHouseAds(std::string_view text, std::string_view fileName) {
    const std::string where(fileName);
    auto parsed = content::ParseSettingsObject(text, fileName, "house ads");
    if (auto* problem = std::get_if<std::string>(&parsed)) return *problem;
    const Json& document = std::get<Json>(parsed);
    for (const auto& item : document.items()) {
        if (item.key() != "creatives") return where + ": field \"" + item.key() + "\" is not a house ad setting";
    }
    const auto list = document.find("creatives");
    // An empty list is refused here, so a successful parse holds at least one creative.
    if (list == document.end() || !list->is_array() || list->empty()) {
        return where + ": field \"creatives\" must be a list of at least one creative";
    }
    HouseAds ads;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        auto read = ReadCreative(entry);
        std::string name = "creative " + std::to_string(i + 1);
        // Adds the id to the message when there is one, even if ReadCreative failed, as in:
        // creative 2 ("soap"): field "price" is missing. The tests are needed because a bad entry
        // may be no object, or have an id of another type.
        if (entry.is_object() && entry.contains("id") && entry.at("id").is_string()) {
            name += " (\"" + entry.at("id").get<std::string>() + "\")";
        }
        if (auto* problem = std::get_if<std::string>(&read)) return where + ": " + name + ": " + *problem;
        HouseAdCreative& creative = std::get<HouseAdCreative>(read);
        // Compares with the creatives accepted so far, so of two equal ids the later one is
        // reported.
        const bool taken = std::any_of(ads.begin(), ads.end(),
                                       [&](const HouseAdCreative& earlier) { return earlier.id == creative.id; });
        if (taken) return where + ": " + name + ": id \"" + creative.id + "\" is already taken";
        ads.push_back(std::move(creative));
    }
    return ads;
}

std::variant<HouseAds, std::string> LoadHouseAds(const std::filesystem::path& file) {
    const std::optional<std::string> text = content::ReadSettingsText(file);
    if (!text) return file.string() + ": cannot be read";
    return ParseHouseAds(*text, file.string());
}

}  // namespace ads
