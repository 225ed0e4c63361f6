/*
 * Turns the bytes of WAV files into 16-bit samples and gathers a folder of them under their file
 * names. LoadSounds reads each .wav file whole and hands it to DecodeWav, which walks the chunks,
 * lets ReadFormat refuse what can't be played, and unpacks the samples only after the walk.
 * Failures travel up as text in a variant, and LoadSounds records them beside the file's path, so
 * one bad file costs only its own sound. The byte readers don't check bounds; their callers
 * compare sizes first.
 */
#include "app/runtime/WavFile.h"

#include <fstream>
#include <ios>
#include <iterator>
#include <optional>

#include "platform/audio/ImaAdpcm.h"

namespace app {

namespace {

// Little-endian. Each byte is widened before its shift, because a top byte of 0x80 or more shifted
// by 24 would not fit a signed int.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8u |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16u | static_cast<std::uint32_t>(bytes[at + 3]) << 24u;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8u);
}

// The tag is four characters plus the terminator, so "fmt " needs its trailing space.
bool TagIs(std::span<const std::uint8_t> bytes, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (bytes[at + i] != static_cast<std::uint8_t>(tag[i])) {
            return false;
        }
    }
    return true;
}

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kAdpcm = 0x11;

/// What the format chunk says about the data, once it is one the game can play.
struct Format {
    // PCM leaves both block fields at zero, so only a Format with the ADPCM tag may go to
    // DecodeAdpcm, which divides by blockAlign.
    std::uint16_t tag = kPcm;
    std::size_t blockAlign = 0;       ///< bytes a block of IMA ADPCM
    std::size_t samplesPerBlock = 0;  ///< samples a block of IMA ADPCM
};

std::variant<Format, std::string> ReadFormat(std::span<const std::uint8_t> chunk) {
    if (chunk.size() < 16) {
        return std::string("format chunk too short");
    }
    Format format;
    format.tag = ReadU16(chunk, 0);
    const std::uint16_t channels = ReadU16(chunk, 2);
    const std::uint32_t rate = ReadU32(chunk, 4);
    const std::uint16_t bits = ReadU16(chunk, 14);
    const bool pcm = format.tag == kPcm && bits == 16;
    const bool adpcm = format.tag == kAdpcm && bits == 4;
    // Nothing is resampled or mixed down, so channels and rate must match exactly. The message
    // prints the tag in decimal: IMA ADPCM shows as format 17.
    if (!(pcm || adpcm) || channels != 1 || rate != kSoundRate) {
        return "needs mono 16-bit PCM or 4-bit IMA ADPCM at " + std::to_string(kSoundRate) + " Hz, found format " +
               std::to_string(format.tag) + ", " + std::to_string(channels) + " channel(s), " + std::to_string(bits) +
               " bits, " + std::to_string(rate) + " Hz";
    }
    if (pcm) {
        return format;
    }
    // Other readers (and writers) take the samples a block from the extension; it has to agree with
    // what the block size holds, or the two would disagree about where the sound goes.
    if (chunk.size() < 20 || ReadU16(chunk, 16) < 2) {
        return std::string("format chunk too short for IMA ADPCM's samples per block");
    }
    format.blockAlign = ReadU16(chunk, 12);
    format.samplesPerBlock = ReadU16(chunk, 18);
    // This also refuses a block align of 0, which DecodeAdpcm would otherwise divide by.
    if (format.blockAlign <= audio::kAdpcmBlockHeader) {
        return "block align " + std::to_string(format.blockAlign) + " leaves no room after the " +
               std::to_string(audio::kAdpcmBlockHeader) + "-byte block header";
    }
    if (format.samplesPerBlock != audio::AdpcmSamplesPerBlock(format.blockAlign)) {
        return "samples per block " + std::to_string(format.samplesPerBlock) + " does not match block align " +
               std::to_string(format.blockAlign) + ", which holds " +
               std::to_string(audio::AdpcmSamplesPerBlock(format.blockAlign));
    }
    return format;
}

std::variant<Sound, std::string> DecodeAdpcm(const Format& format, std::optional<std::uint32_t> factSamples,
                                             std::span<const std::uint8_t> data) {
    // A last block cut short still holds the samples up to its end, if it has its header.
    const std::size_t rest = data.size() % format.blockAlign;
    if (rest != 0 && rest < audio::kAdpcmBlockHeader) {
        return "data chunk ends " + std::to_string(rest) + " byte(s) into the header of its last block";
    }
    // Full blocks plus what a short last one holds: 600 bytes in blocks of 256 make two full
    // blocks and a rest of 88 bytes.
    const std::size_t held =
        data.size() / format.blockAlign * format.samplesPerBlock + (rest != 0 ? audio::AdpcmSamplesPerBlock(rest) : 0);
    // A smaller count is fine and trims the end of the last block. A larger one is refused before
    // it sizes the buffer, as the data could not fill it.
    if (factSamples && *factSamples > held) {
        return "fact chunk counts " + std::to_string(*factSamples) + " samples, but the data chunk holds " +
               std::to_string(held);
    }
    Sound decoded;
    decoded.samples.resize(factSamples ? *factSamples : held);
    audio::DecodeAdpcm(data, format.blockAlign, decoded.samples);
    return decoded;
}

/// The bytes of a regular file, or what stops them being read: a folder or a pipe named like a sound
/// must not stop the game from starting.
std::variant<std::vector<std::uint8_t>, std::string> ReadRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    // Tested before opening, since opening a pipe could wait for a writer.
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
    // The length comes first, so the tags are read only when all 12 bytes exist. The size stored
    // at byte 4 is not used.
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
        return std::string("not a RIFF/WAVE file");
    }
    std::optional<Format> format;
    std::optional<std::uint32_t> factSamples;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t at = 12;
    // Chunks may come in any order, and a later one of the same kind replaces the earlier. Fewer
    // than 8 bytes left over can't hold a chunk header and are ignored.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Compared with what remains, which the loop condition keeps from going below zero, rather
        // than by adding a size from the file that might wrap.
        if (size > bytes.size() - body) {
            return "chunk at byte " + std::to_string(at) + " runs past the end of the file";
        }
        if (TagIs(bytes, at, "fmt ")) {
            auto read = ReadFormat(bytes.subspan(body, size));
            if (const auto* problem = std::get_if<std::string>(&read)) {
                return *problem;
            }
            format = std::get<Format>(read);
        } else if (TagIs(bytes, at, "fact")) {
            if (size < 4) {
                return std::string("fact chunk too short for its sample count");
            }
            factSamples = ReadU32(bytes, body);
        } else if (TagIs(bytes, at, "data")) {
            data = bytes.subspan(body, size);
        }
        // A 5-byte chunk at 36 has its body at 44, and the next chunk starts at 50.
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    if (!format) {
        return std::string("no format chunk");
    }
    if (!data) {
        return std::string("no data chunk");
    }
    if (format->tag == kAdpcm) {
        return DecodeAdpcm(*format, factSamples, *data);
    }
    Sound decoded;
    // An odd last byte is dropped. PCM takes its length from the data alone, not from the fact
    // chunk.
    decoded.samples.resize(data->size() / 2);
    for (std::size_t i = 0; i < decoded.samples.size(); ++i) {
        // The cast restores the sign: 0xFFFE becomes -2.
        decoded.samples[i] = static_cast<std::int16_t>(ReadU16(*data, 2 * i));
    }
    return decoded;
}

SoundFolder LoadSounds(const std::filesystem::path& folder) {
    SoundFolder result;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // The match is case-sensitive, and other files are passed over without a problem being
        // noted.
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
            result.sounds.insert_or_assign(entry.path().stem().string(), std::get<Sound>(std::move(decoded)));
        }
    }
    // A folder that can't be opened gives an empty loop and this one problem, not an exception.
    if (error) {
        result.problems.push_back(folder.string() + ": " + error.message());
    }
    return result;
}

// Only names and lengths are added; the samples stay in the SoundFolder.
void AddClips(const SoundFolder& sounds, audio::AudioClipLibrary& clips) {
    for (const auto& [name, sound] : sounds.sounds) {
        clips.Add({name, sound.Length()});
    }
}

}  // namespace app
