#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"

namespace ads {

/// How a house ad's product moves on its card.
enum class HouseAdMotion { Bob, Wobble, Spin, Shake };
/// What moves behind the product: light rays that breathe, stripes that scroll, bubbles that rise.
enum class HouseAdBackdrop { Rays, Stripes, Bubbles };

/// One house ad the offline network serves: its words, and how the front end draws its card.
struct HouseAdCreative {
    std::string id;  ///< names it in the log
    std::string title;
    std::string tagline;
    std::string price;  ///< written on the price tag
    std::string finePrint;
    std::string banner;   ///< the line it shows as a top banner
    std::string picture;  ///< the product's sprite under content/sprites/, without ".png"
    HouseAdBackdrop backdrop = HouseAdBackdrop::Rays;
    HouseAdMotion motion = HouseAdMotion::Bob;
    engine::Color top;  ///< the card's colour at the top, fading to bottom
    engine::Color bottom;
    engine::Color ink;     ///< words
    engine::Color accent;  ///< the price tag and the backdrop's shapes
};

using HouseAds = std::vector<HouseAdCreative>;

/// The house ads' file in the content folder.
inline constexpr std::string_view kHouseAdsFile = "house-ads.json";

/// Reads the house ads from a JSON object whose "creatives" lists at least one creative, each with
/// every field of HouseAdCreative (colours as [r, g, b] or [r, g, b, a], 0..1) and a unique id.
/// Returns a message starting with fileName and naming the creative and field on a problem.
std::variant<HouseAds, std::string> ParseHouseAds(std::string_view text, std::string_view fileName);
/// The same from a file; a file that cannot be read is named.
std::variant<HouseAds, std::string> LoadHouseAds(const std::filesystem::path& file);

}  // namespace ads
