/*
 * Judges a link by its text alone and returns either no problem or the message to show.
 */
#include "app/desktop/WebLink.h"

#include <algorithm>

namespace desktop {

engine::Problem WhyNotAWebLink(std::string_view url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, UTF-8 bytes could be negative and count as control characters.
        const auto code = static_cast<unsigned char>(c);
        return code <= 0x20 || code == 0x7f;
    });
    if (web && plain && url.find("://") + 3 < url.size()) return std::nullopt;
    return "\"" + std::string(url) + "\" is not a web link, and nothing here opens other links";
}

}  // namespace desktop
