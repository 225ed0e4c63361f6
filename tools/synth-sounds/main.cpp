// Makes the game's sound clips from code and writes them as WAV files (mono, 16-bit, 22050 Hz).
// Usage: synth-sounds [FOLDER]   (default: the source tree's content/sounds)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Clips.h"

namespace {

using synth::kRate;
using synth::Samples;

// Writes the low byte first, as WAV requires, whatever the byte order of the machine: 22050 is
// 0x5622 and goes out as 22 56.
void Put16(std::ofstream& file, std::uint16_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    file.write(bytes, 2);
}

// The low half goes first, which keeps all four bytes little-endian.
void Put32(std::ofstream& file, std::uint32_t value) {
    Put16(file, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(file, static_cast<std::uint16_t>(value >> 16));
}

// Both sizes in the header come from the sample count, so the file is written in one pass with no
// seeking back.
bool WriteWav(const std::filesystem::path& path, const Samples& samples) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    file.write("RIFF", 4);
    // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk and 8 for the data
    // chunk's header, plus the samples.
    Put32(file, 36 + dataBytes);
    file.write("WAVEfmt ", 8);
    Put32(file, 16);
    Put16(file, 1);  // PCM
    Put16(file, 1);  // mono
    Put32(file, kRate);
    // Bytes per second, 44100 here; this and the next two fields must change together with the
    // sample format.
    Put32(file, kRate * 2);
    Put16(file, 2);
    Put16(file, 16);
    file.write("data", 4);
    Put32(file, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the product within 16 bits: 1.5 becomes 32767, and -1 becomes
        // -32767.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put16(file, static_cast<std::uint16_t>(value));
    }
    // Stream failures stick, so one test at the end also catches a failed open.
    return static_cast<bool>(file);
}

struct Clip {
    const char* name;
    Samples (*make)();
    float peak;
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : MICROWAVE_SOUNDS_DIR;
    // The error is not tested: if the folder cannot be made, writing the first clip fails and is
    // reported there.
    std::error_code error;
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
        synth::Normalise(samples, clip.peak);
        const std::filesystem::path path = folder / (std::string(clip.name) + ".wav");
        if (!WriteWav(path, samples)) {
            std::fprintf(stderr, "synth-sounds: cannot write %s\n", path.string().c_str());
            // Stops at the first failure; clips already written stay on disk.
            return 1;
        }
        std::printf("%-12s %5.2f s  %s\n", clip.name, static_cast<double>(samples.size()) / kRate,
                    path.string().c_str());
    }
    return 0;
}
