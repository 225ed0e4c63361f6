#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace game {

/// Every text the player reads, as one process-wide table addressed by index. Scene labels carry
/// only an index; amounts and clock parts are put between a prefix and a suffix entry by the caller.
/// One language only. Main thread only.
class Language {
public:
    static constexpr int kEntryCount = 68;
    using Table = std::array<std::string, kEntryCount>;

    Language() = delete;

    /// The entry at index (0..67), building the table first if this is the first lookup. An index
    /// outside the table is logged and reads as empty text.
    static std::string GetString(int index);
    /// Builds a fresh table and makes it the current one, replacing any earlier one.
    static void LoadLanguage();
    /// The language code, also the suffix of the story scenes' names: "en-us", always.
    static std::string GetLanguage();
    /// Accepts a language code and changes nothing: the table has one language.
    static void SetLanguage(std::string_view language);

    /// The current table; null until the first lookup or load.
    static const Table* Strings() { return strings.get(); }

private:
    static std::unique_ptr<const Table> strings;
};

}  // namespace game
