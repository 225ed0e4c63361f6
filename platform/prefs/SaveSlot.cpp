/*
 * Wraps a preferences text in a header carrying a sequence, a length and a checksum, and checks
 * all of these when reading it back. ReadSlot runs its tests from cheap to costly, each relying on
 * the one before, and marks a slot whole only when all pass. NewestSlot then compares the
 * sequences of whole slots alone.
 */
#include "platform/prefs/SaveSlot.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

#include "platform/prefs/PreferenceFile.h"

namespace prefs {

namespace {

constexpr std::string_view kSlotHeader = "microwave-save ";

std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ULL) {
    for (const char c : bytes) {
        // Without the cast, a signed char of 0x80 or more would be sign-extended and flip the
        // upper bits of the hash as well.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::uint64_t Checksum(std::string_view sequenceAndLength, std::string_view payload) {
    // The first hash seeds the second, so the result equals one pass over both texts joined
    // together.
    return Fnv1a64(payload, Fnv1a64(sequenceAndLength));
}

/// The next space-separated number of text, consumed; nullopt if there is none.
std::optional<std::uint64_t> TakeNumber(std::string_view& text, int base) {
    // From "7 120" this takes 7 and leaves "120"; the last number has no space after it, hence the
    // limits to the text's size. On failure the text stays as it was.
    const std::size_t end = std::min(text.find(' '), text.size());
    std::uint64_t value = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + end, value, base);
    if (end == 0 || error != std::errc() || rest != text.data() + end) return std::nullopt;
    text.remove_prefix(std::min(end + 1, text.size()));
    return value;
}

}  // namespace

std::string FormatSlot(std::uint64_t sequence, std::string_view payload) {
    const std::string sequenceAndLength = std::to_string(sequence) + " " + std::to_string(payload.size());
    // Sixteen hex digits and the terminating null.
    char checksum[17];
    std::snprintf(checksum, sizeof checksum, "%016llx",
                  static_cast<unsigned long long>(Checksum(sequenceAndLength, payload)));
    std::string out;
    // The 18 stands for the space, the sixteen checksum digits and the newline.
    out.reserve(kSlotHeader.size() + sequenceAndLength.size() + 18 + payload.size());
    out += kSlotHeader;
    out += sequenceAndLength;
    out += ' ';
    out += checksum;
    out += '\n';
    out += payload;
    return out;
}

SlotContents ReadSlot(std::string_view bytes) {
    SlotContents contents;
    contents.text = bytes;
    if (!bytes.starts_with(kSlotHeader)) return contents;

    const std::size_t newline = bytes.find('\n');
    contents.text = newline == std::string_view::npos ? std::string_view() : bytes.substr(newline + 1);
    contents.firstLine = 2;
    // Without a newline the count is still huge, and substr cuts it to the end of the bytes.
    std::string_view header = bytes.substr(kSlotHeader.size(), newline - kSlotHeader.size());
    // Taken before TakeNumber consumes the header, because the checksum covers these characters as
    // written: "7 120" out of "7 120 <checksum>".
    const std::string_view sequenceAndLength = header.substr(0, header.rfind(' '));
    const auto sequence = TakeNumber(header, 10);
    const auto length = TakeNumber(header, 10);
    const auto checksum = header.size() == 16 ? TakeNumber(header, 16) : std::nullopt;
    if (!sequence || !length || !checksum || !header.empty()) {
        contents.problem = "the save header is damaged";
    } else if (*length > contents.text.size()) {
        contents.problem = "the save is cut off";
    } else if (const std::string_view payload = contents.text.substr(0, static_cast<std::size_t>(*length));
               Checksum(sequenceAndLength, payload) != *checksum) {
        contents.problem = "the checksum does not match: a save was interrupted, or the file was changed";
    } else if (const ParsedPreferences parsed = ParsePreferences(payload, contents.firstLine);
               !parsed.problems.empty()) {
        contents.text = payload;
        contents.problem = "the checksum holds, but the save's text does not read";
    } else {
        // The sequence is set only here, and text shrinks to the payload, leaving out any padding
        // after it.
        contents.whole = true;
        contents.sequence = *sequence;
        contents.text = payload;
    }
    return contents;
}

// With sequences 5 and 4 the difference is -1 and slot 0 wins; with the largest number and 0 it
// wraps to 1 and slot 1 wins.
int NewestSlot(const SlotContents (&slots)[2]) {
    if (!slots[0].whole || !slots[1].whole) return slots[0].whole ? 0 : slots[1].whole ? 1 : -1;
    // The difference taken as signed says which is ahead, across a wrap too.
    return static_cast<std::int64_t>(slots[1].sequence - slots[0].sequence) > 0 ? 1 : 0;
}

}  // namespace prefs
