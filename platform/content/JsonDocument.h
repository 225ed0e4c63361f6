#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace content {

/// Deeper nesting than any authored file needs; it keeps every walk of a document and of the
/// objects built from it well inside the stack.
inline constexpr std::size_t kMaxJsonDepth = 100;

/// Parses one JSON text into a document without recursing, refusing nesting deeper than maxDepth.
/// Returns a message instead, saying where the text is wrong (line and column where known).
std::variant<nlohmann::json, std::string> ParseJson(std::string_view text, std::size_t maxDepth = kMaxJsonDepth);

/// A settings file's text as its one JSON object, or a message starting with fileName: where the
/// text is wrong, or that it "must hold one object of " what.
std::variant<nlohmann::json, std::string> ParseSettingsObject(std::string_view text, std::string_view fileName,
                                                              std::string_view what);

/// The whole text of a small settings file, or nullopt when it cannot be read.
std::optional<std::string> ReadSettingsText(const std::filesystem::path& file);

}  // namespace content
