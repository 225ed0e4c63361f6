// Makes the game's sound clips from code and writes them as WAV files (mono, 22050 Hz, IMA ADPCM).
// Usage: synth-sounds [FOLDER]   (default: the source tree's content/sounds)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "Clips.h"
#include "platform/audio/ImaAdpcm.h"

namespace {

using synth::kRate;
using synth::Samples;

// Low byte first, as RIFF files require, whatever the byte order of the machine running the tool.
void Put16(std::ofstream& file, std::uint16_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    file.write(bytes, 2);
}

// The low half goes first too: 0x11223344 is written as 44 33 22 11.
void Put32(std::ofstream& file, std::uint32_t value) {
    Put16(file, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(file, static_cast<std::uint16_t>(value >> 16));
}

// Half a kilobyte a block, as is usual for mono at this rate: a block header every 1017 samples.
constexpr std::size_t kBlockBytes = 512;

// Scaling by 32767 keeps both signs symmetric, so -1 becomes -32767. The clamp keeps the rounded
// value within 16 bits.
std::vector<std::int16_t> ToPcm(const Samples& samples) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (float s : samples) {
        pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    }
    return pcm;
}

// IMA ADPCM: a quarter of the size of PCM, which matters for the web build's download.
bool WriteWav(const std::filesystem::path& path, std::span<const std::int16_t> pcm,
              const std::vector<std::uint8_t>& adpcm) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<std::uint32_t>(adpcm.size());
    const auto perBlock = static_cast<std::uint32_t>(audio::AdpcmSamplesPerBlock(kBlockBytes));
    file.write("RIFF", 4);
    // Counts the bytes after this field: the WAVE tag, the fmt chunk with its header (8 + 20), the
    // fact chunk (8 + 4), the data header and the data. A change to any chunk must be matched
    // here.
    Put32(file, 4 + 28 + 12 + 8 + dataBytes);
    file.write("WAVEfmt ", 8);
    // 16 bytes of common fields, 2 for the extension's size and 2 for the extension itself.
    Put32(file, 20);
    Put16(file, 0x11);  // IMA ADPCM
    Put16(file, 1);     // mono
    Put32(file, kRate);
    // Average bytes per second, multiplied before the integer division: 22050 * 512 / 1017 gives
    // 11100.
    Put32(file, static_cast<std::uint32_t>(kRate * kBlockBytes / perBlock));
    Put16(file, static_cast<std::uint16_t>(kBlockBytes));
    // Bits per sample.
    Put16(file, 4);
    Put16(file, 2);  // the extension: samples per block
    Put16(file, static_cast<std::uint16_t>(perBlock));
    file.write("fact", 4);
    Put32(file, 4);
    // The clip's own sample count, needed because its length need not be a multiple of the block's
    // 1017 samples.
    Put32(file, static_cast<std::uint32_t>(pcm.size()));
    file.write("data", 4);
    Put32(file, dataBytes);
    file.write(reinterpret_cast<const char*>(adpcm.data()), static_cast<std::streamsize>(adpcm.size()));
    // A stream keeps its error state, so this one test covers a failed open and failed writes
    // alike.
    return static_cast<bool>(file);
}

// How far the encoding strays from the source, in decibels below the source's level.
double NoiseBelowSignal(std::span<const std::int16_t> pcm, const std::vector<std::uint8_t>& adpcm) {
    std::vector<std::int16_t> decoded(pcm.size());
    audio::DecodeAdpcm(adpcm, kBlockBytes, decoded);
    double signal = 0.0;
    double noise = 0.0;
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        signal += static_cast<double>(pcm[i]) * pcm[i];
        // The difference is taken as int and can reach 65535, whose square would overflow int,
        // hence the cast before multiplying.
        noise += static_cast<double>(pcm[i] - decoded[i]) * (pcm[i] - decoded[i]);
    }
    // A noise energy one hundredth of the signal's gives 20 dB. The floor of 1 avoids dividing by
    // zero when the decoded samples match exactly.
    return 10.0 * std::log10(signal / std::max(noise, 1.0));
}

// One output file: name becomes the file's stem, make is called when its turn comes, and peak is
// the level handed to Normalise.
struct Clip {
    const char* name;
    Samples (*make)();
    float peak;
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : MICROWAVE_SOUNDS_DIR;
    std::error_code error;
    // This overload reports through error instead of throwing; a folder that could not be made
    // shows up when WriteWav fails.
    std::filesystem::create_directories(folder, error);
    const Clip clips[] = {
        {"click", clips::Click, 0.7f},
        {"oven-hum", clips::OvenHum, 0.5f},
        {"oven-ding", clips::OvenDing, 0.7f},
        {"impact", clips::Impact, 0.8f},
        {"pop", clips::Pop, 0.7f},
        {"spark", clips::Spark, 0.6f},
        {"fire", clips::Fire, 0.5f},
        {"coin", clips::Coin, 0.6f},
        {"reward-count", clips::RewardCount, 0.45f},
        {"unlock", clips::Unlock, 0.65f},
        {"claim", clips::Claim, 0.65f},
        {"music-menu", clips::MusicMenu, 0.5f},
        {"music-play", clips::MusicPlay, 0.5f},
        {"music-story", clips::MusicStory, 0.5f},
        {"sting-good", clips::StingGood, 0.6f},
        {"sting-bad", clips::StingBad, 0.6f},
    };
    for (const Clip& clip : clips) {
        Samples samples = clip.make();
        // Must come before ToPcm, whose clamp would flatten a mix louder than 1. A peak of 0.5
        // puts the loudest sample near 16384.
        synth::Normalise(samples, clip.peak);
        const std::filesystem::path path = folder / (std::string(clip.name) + ".wav");
        const std::vector<std::int16_t> pcm = ToPcm(samples);
        const std::vector<std::uint8_t> adpcm = audio::EncodeAdpcm(pcm, kBlockBytes);
        if (!WriteWav(path, pcm, adpcm)) {
            std::fprintf(stderr, "synth-sounds: cannot write %s\n", path.string().c_str());
            // Stops at the first failure; clips already written stay in the folder.
            return 1;
        }
        std::printf("%-12s %5.2f s  noise %4.1f dB below  %s\n", clip.name, static_cast<double>(samples.size()) / kRate,
                    NoiseBelowSignal(pcm, adpcm), path.string().c_str());
    }
    return 0;
}
