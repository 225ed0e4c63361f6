#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/MapPreferenceStore.h"

namespace prefs {

/// The text form of a store: a header line, one line per value ("i", "f" or "s", the key, the
/// value) and an end line with the number of values, so a cut-off file is recognised. Keys and
/// strings escape every byte outside printable ASCII (and space and backslash) as \hh; floats are
/// written as the hex of their bits, so they read back exactly. Blank lines after the end line are
/// allowed, so a writer may pad the file.
std::string FormatPreferences(const PreferenceMap& values);

/// What a preferences text held: every value line that parses, and one message for each thing
/// that was wrong, naming the line ("line 4: bad value for key \"capa\"; dropped").
struct ParsedPreferences {
    PreferenceMap values;
    std::vector<std::string> problems;
};

/// Parses FormatPreferences' text, keeping every line that parses: a bad line, a key seen before
/// (the first stays) or a line cut off at the end is dropped and named. Lines may end in "\r\n",
/// as an editor may leave them. firstLine numbers the text's first line in its file.
ParsedPreferences ParsePreferences(std::string_view text, std::size_t firstLine = 1);

}  // namespace prefs
