/*
 * Loads the sound files of a folder into memory and tells the audio library their names and
 * lengths. LoadSounds reads each file whole, DecodeWav walks its chunks and yields either samples
 * or a message, and AddClips passes on the result. Problems are gathered as text beside the good
 * sounds, so one bad file does not cost the others.
 */
#include "app/runtime/WavFile.h"

#include <fstream>
#include <ios>
#include <iterator>
#include <optional>

namespace app {

namespace {

// Puts the bytes together lowest first, whatever the machine's own order: 44 AC 00 00 gives
// 0xAC44, or 44100. Neither this nor the two helpers below check bounds; the caller must know the
// bytes are there.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8u |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16u | static_cast<std::uint32_t>(bytes[at + 3]) << 24u;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8u);
}

// The array of 5 is four characters and the closing zero, so a tag of any other length does not
// compile. That is why "fmt " carries its space.
bool TagIs(std::span<const std::uint8_t> bytes, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (bytes[at + i] != static_cast<std::uint8_t>(tag[i])) {
            return false;
        }
    }
    return true;
}

/// The bytes of a regular file, or what stops them being read: a folder or a pipe named like a sound
/// must not stop the game from starting.
std::variant<std::vector<std::uint8_t>, std::string> ReadRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::string(error ? error.message() : "not a regular file");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::string("cannot be opened");
    }
    try {
        return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    } catch (const std::ios_base::failure& failure) {
        return std::string("cannot be read: ") + failure.what();
    }
}

}  // namespace

std::variant<Sound, std::string> DecodeWav(std::span<const std::uint8_t> bytes) {
    // The length test comes first because the tag tests read up to byte 11.
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
        return std::string("not a RIFF/WAVE file");
    }
    bool haveFormat = false;
    std::optional<Sound> sound;
    std::size_t at = 12;
    // A chunk starts with a 4-byte tag and a 4-byte size. Fewer than 8 bytes left over at the end
    // are ignored.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition ensures body is within the file, so the subtraction cannot wrap,
        // whereas body + size could where std::size_t has 32 bits.
        if (size > bytes.size() - body) {
            return "chunk at byte " + std::to_string(at) + " runs past the end of the file";
        }
        if (TagIs(bytes, at, "fmt ")) {
            // The last field read below, the bit depth, takes up bytes 14 and 15 of the chunk.
            if (size < 16) {
                return std::string("format chunk too short");
            }
            const std::uint16_t format = ReadU16(bytes, body);
            const std::uint16_t channels = ReadU16(bytes, body + 2);
            const std::uint32_t rate = ReadU32(bytes, body + 4);
            const std::uint16_t bits = ReadU16(bytes, body + 14);
            if (format != 1 || channels != 1 || bits != 16 || rate != kSoundRate) {
                return "needs mono 16-bit PCM at " + std::to_string(kSoundRate) + " Hz, found format " +
                       std::to_string(format) + ", " + std::to_string(channels) + " channel(s), " +
                       std::to_string(bits) + " bits, " + std::to_string(rate) + " Hz";
            }
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            // The samples are read as mono 16-bit without further checks, which holds only once a
            // format chunk has been accepted.
            if (!haveFormat) {
                return std::string("data chunk before the format chunk");
            }
            Sound decoded;
            // An odd last byte is dropped: 5 bytes give 2 samples. A later data chunk replaces an
            // earlier one.
            decoded.samples.resize(size / 2);
            for (std::size_t i = 0; i < decoded.samples.size(); ++i) {
                decoded.samples[i] = static_cast<std::int16_t>(ReadU16(bytes, body + 2 * i));
            }
            sound = std::move(decoded);
        }
        // A 16-byte chunk at 12 has its body at 20, so the next starts at 36; a 5-byte one there
        // has its body at 44 and is followed at 50.
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    if (!sound) {
        return std::string(haveFormat ? "no data chunk" : "no format chunk");
    }
    return std::move(*sound);
}

SoundFolder LoadSounds(const std::filesystem::path& folder) {
    SoundFolder result;
    std::error_code error;
    // If the folder cannot be opened, the iterator starts at its end, the loop is skipped and the
    // error is reported after it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".wav") {
            continue;
        }
        const auto bytes = ReadRegularFile(entry.path());
        if (const auto* problem = std::get_if<std::string>(&bytes)) {
            result.problems.push_back(entry.path().string() + ": " + *problem);
            continue;
        }
        auto decoded = DecodeWav(std::get<std::vector<std::uint8_t>>(bytes));
        if (auto* problem = std::get_if<std::string>(&decoded)) {
            result.problems.push_back(entry.path().string() + ": " + *problem);
        } else {
            // The key is the file name without its extension, so "click.wav" becomes "click".
            result.sounds.insert_or_assign(entry.path().stem().string(), std::get<Sound>(std::move(decoded)));
        }
    }
    if (error) {
        result.problems.push_back(folder.string() + ": " + error.message());
    }
    return result;
}

// Only name and length go to the library; the samples stay in the SoundFolder.
void AddClips(const SoundFolder& sounds, audio::AudioClipLibrary& clips) {
    for (const auto& [name, sound] : sounds.sounds) {
        clips.Add({name, sound.Length()});
    }
}

}  // namespace app
