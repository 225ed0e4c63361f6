#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace prefs {

/// One save as it lies in a slot file: a header line "microwave-save <sequence> <length>
/// <checksum>" followed by the payload (the preferences text) and any padding. The checksum, FNV-1a
/// 64 over the header's sequence and length and the payload, shows a save that was torn by a
/// crash or changed by hand; the sequence tells the newer of two slots.
std::string FormatSlot(std::uint64_t sequence, std::string_view payload);

/// What a slot file holds.
struct SlotContents {
    /// A complete save whose checksum holds and whose text reads without a fault. Only a hand edit
    /// that put the checksum right makes a text that does not read, so such a slot counts as damaged.
    bool whole = false;
    std::uint64_t sequence = 0;  ///< of a whole save; each save's is one more than the last, wrapping
    /// The preferences text: a whole save's payload; otherwise what follows the header line, or all
    /// of it when it has none (a file of the older single-file format, or no save at all).
    std::string_view text;
    std::size_t firstLine = 1;  ///< the file's line number of text's first line
    std::string problem;        ///< why it is not whole; empty for a whole save or a file without a header
};

/// Reads a slot file's bytes; text points into them.
SlotContents ReadSlot(std::string_view bytes);

/// Which of two slots holds the newer whole save (the first on a tie), or -1 if neither is whole.
/// Sequences compare around the circle of 64-bit numbers, so the save after the largest one, 0, is
/// the newer.
int NewestSlot(const SlotContents (&slots)[2]);

}  // namespace prefs
