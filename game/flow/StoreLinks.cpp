/*
 * Turns a settings text into the two store links. LoadSettings reads the file and hands its text
 * to ParseSettings, which refuses unknown fields, checks both values and only then replaces the
 * shared static links. The character rules matter because the values are joined into the addresses
 * without any escaping.
 */
#include "game/flow/StoreLinks.h"

#include <algorithm>
#include <variant>

#include "platform/content/JsonDocument.h"

namespace game {

namespace {

// Fixed ASCII ranges do not depend on the locale and, unlike std::isalpha, accept negative char
// values.
bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

/// Calls check on each dot-separated part; false for an empty text or part.
template <class Check>
bool EveryPart(std::string_view text, const Check& check) {
    if (text.empty()) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? text.size() : dot;
        const std::string_view part = text.substr(start, end - start);
        // "a.b" passes as "a" and "b"; "a..b" fails on its empty middle part. After a trailing dot
        // start equals the text's size, which substr still accepts, so "a." fails on an empty last
        // part. Checks may therefore use front() and back().
        if (part.empty() || !check(part)) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

bool IsPackageId(std::string_view text) {
    // The dot is required separately, because EveryPart also accepts a single name without one.
    return text.find('.') != std::string_view::npos && EveryPart(text, [](std::string_view name) {
               return IsAsciiAlpha(name.front()) && std::all_of(name.begin(), name.end(), [](char c) {
                          return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '_';
                      });
           });
}

bool IsHostName(std::string_view text) {
    return EveryPart(text, [](std::string_view label) {
        // DNS allows at most 63 characters in a label. Colons and slashes fail the character test,
        // so a port or a path cannot slip into the host.
        return label.size() <= 63 && label.front() != '-' && label.back() != '-' &&
               std::all_of(label.begin(), label.end(),
                           [](char c) { return IsAsciiAlpha(c) || IsAsciiDigit(c) || c == '-'; });
    });
}

}  // namespace

engine::Problem StoreLinks::LoadSettings(const std::filesystem::path& file) {
    const auto text = content::ReadSettingsText(file);
    if (!text) {
        return file.string() + ": cannot be read";
    }
    return ParseSettings(*text, file.string());
}

engine::Problem StoreLinks::ParseSettings(std::string_view text, std::string_view fileName) {
    const std::string where(fileName);
    auto parsed = content::ParseSettingsObject(text, fileName, "the store's package identifier and web host");
    if (auto* problem = std::get_if<std::string>(&parsed)) {
        return *problem;
    }
    const nlohmann::json& document = std::get<nlohmann::json>(parsed);
    // Unknown names are refused before the required ones are looked up, so a misspelt field is
    // reported by its own name and not as a missing one.
    for (const auto& item : document.items()) {
        if (item.key() != "packageId" && item.key() != "webStoreHost") {
            return where + ": field \"" + item.key() + "\" is not a store setting";
        }
    }
    // Fills out with the field's text, or says what is wrong with it.
    const auto readField = [&](const char* name, bool (*valid)(std::string_view), const char* rule,
                               std::string& out) -> engine::Problem {
        const auto found = document.find(name);
        if (found == document.end()) {
            return where + ": field \"" + name + "\" is missing";
        }
        // The type test must come first, since get_ref throws when the value is not a string.
        if (!found->is_string() || !valid(found->get_ref<const std::string&>())) {
            return where + ": field \"" + name + "\" must be " + rule;
        }
        out = found->get<std::string>();
        return std::nullopt;
    };
    // Both values are collected in locals, so a bad host after a good package leaves the links of
    // an earlier load untouched.
    std::string packageId;
    std::string host;
    if (auto problem = readField(
            "packageId", &IsPackageId,
            "a package identifier such as \"org.example.game\" (letters, digits, underscores, dots)", packageId)) {
        return problem;
    }
    if (auto problem = readField("webStoreHost", &IsHostName, "a host name such as \"store.example.org\"", host)) {
        return problem;
    }
    links_ = {"market://details?id=" + packageId, "https://" + host + "/store/apps/details?id=" + packageId};
    return std::nullopt;
}

}  // namespace game
