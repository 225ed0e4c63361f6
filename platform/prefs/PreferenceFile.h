#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/MapPreferenceStore.h"

namespace prefs {

/// The text form of a store: a header line, one line per value ("i", "f" or "s", the key, the
/// value) and an end line with the number of values, so a cut-off file is recognised. Keys and
/// strings escape every byte outside printable ASCII (and space and backslash) as \hh; floats are
/// written as the hex of their bits, so they read back exactly. Blank lines after the end line are
/// allowed, so a writer may pad the file.
std::string FormatPreferences(const PreferenceMap& values);

/// Parses FormatPreferences' text; on failure the message names the line and what is wrong.
std::variant<PreferenceMap, std::string> ParsePreferences(std::string_view text);

}  // namespace prefs
