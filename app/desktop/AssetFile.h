#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace desktop {

/// The bytes of a content asset, or why not, naming the file: a missing file, something that is not
/// a file, or one larger than maxBytes, which no asset of that kind ("sprite", "model") can be.
std::variant<std::vector<std::uint8_t>, std::string> ReadAssetFile(const std::filesystem::path& file,
                                                                   std::uintmax_t maxBytes, std::string_view kind);

}  // namespace desktop
