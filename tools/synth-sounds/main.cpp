// Makes the game's sound clips from code and writes them as WAV files (mono, 16-bit, 22050 Hz).
// Usage: synth-sounds [FOLDER]   (default: the source tree's content/sounds)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

using Samples = std::vector<float>;

Samples Silence(float seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0f); }

float Time(std::size_t i) { return static_cast<float>(i) / kRate; }

// Repeatable noise, so running the tool twice gives the same files.
class Noise {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    std::uint32_t state_ = 12345u;
};

// Adds a tone starting at `start` seconds; the sound wraps round, so loops stay seamless.
void AddTone(Samples& out, float start, float length, float frequency, float level, float decay,
             const std::function<float(float)>& wave) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    const std::size_t attack = kRate / 200;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = Time(i);
        const float envelope = std::min(1.0f, static_cast<float>(i) / static_cast<float>(attack)) *
                               std::exp(-decay * t) *
                               std::min(1.0f, static_cast<float>(count - i) / static_cast<float>(attack));
        out[(first + i) % out.size()] += level * envelope * wave(frequency * t);
    }
}

float Sine(float cycles) { return std::sin(kTau * cycles); }
float Triangle(float cycles) { return 4.0f * std::abs(cycles - std::floor(cycles + 0.5f)) - 1.0f; }
float SoftSquare(float cycles) { return std::tanh(3.0f * Sine(cycles)); }

void Normalise(Samples& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0.0f) {
        for (float& s : samples) s *= peak / loudest;
    }
}

Samples Click() {
    Samples out = Silence(0.04f);
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        out[i] = (0.5f * noise.Next() + Sine(2400.0f * t)) * std::exp(-120.0f * t);
    }
    return out;
}

Samples OvenHum() {
    // Two seconds hold whole cycles of every partial, so the loop has no seam.
    Samples out = Silence(2.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        const float wobble = 1.0f + 0.15f * Sine(2.0f * t);
        out[i] =
            wobble * (Sine(60.0f * t) + 0.6f * Sine(120.0f * t) + 0.25f * Sine(180.0f * t) + 0.1f * Sine(240.0f * t));
    }
    return out;
}

Samples OvenDing() {
    Samples out = Silence(1.4f);
    AddTone(out, 0.0f, 1.4f, 1318.5f, 1.0f, 3.0f, Sine);
    AddTone(out, 0.0f, 1.4f, 2637.0f, 0.4f, 5.0f, Sine);
    AddTone(out, 0.0f, 1.4f, 3955.5f, 0.15f, 8.0f, Sine);
    return out;
}

Samples Impact() {
    Samples out = Silence(0.18f);
    Noise noise;
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        phase += (140.0f * std::exp(-12.0f * t) + 50.0f) / kRate;
        out[i] = (Sine(phase) + 0.35f * noise.Next() * std::exp(-60.0f * t)) * std::exp(-22.0f * t);
    }
    return out;
}

Samples Pop() {
    Samples out = Silence(0.12f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        phase += (700.0f * std::exp(-25.0f * t) + 150.0f) / kRate;
        out[i] = Sine(phase) * std::exp(-30.0f * t);
    }
    return out;
}

Samples Spark() {
    Samples out = Silence(0.3f);
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        // Sparse bright crackles over a hiss.
        const float crackle = noise.Next() > 0.97f ? noise.Next() : 0.0f;
        out[i] = (crackle + 0.2f * noise.Next()) * std::exp(-9.0f * t);
    }
    return out;
}

Samples Fire() {
    // Low rumble and crackles, cross-faded end into start so it loops.
    const std::size_t length = 2 * kRate;
    const std::size_t overlap = kRate / 2;
    Samples raw(length + overlap, 0.0f);
    Noise noise;
    float low = 0.0f;
    for (float& s : raw) {
        low += 0.03f * (noise.Next() - low);
        const float crackle = noise.Next() > 0.995f ? noise.Next() : 0.0f;
        s = 4.0f * low + 0.8f * crackle;
    }
    Samples out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t i = 0; i < overlap; ++i) {
        const float fade = static_cast<float>(i) / static_cast<float>(overlap);
        out[i] = out[i] * fade + raw[length + i] * (1.0f - fade);
    }
    return out;
}

Samples Coin() {
    Samples out = Silence(0.35f);
    AddTone(out, 0.0f, 0.08f, 987.8f, 0.8f, 4.0f, SoftSquare);
    AddTone(out, 0.07f, 0.28f, 1318.5f, 0.8f, 10.0f, SoftSquare);
    return out;
}

// A loop of four bars of four beats: bass on each beat, an arpeggio in eighths, one chord per bar.
Samples Music(float bpm, const std::vector<std::vector<float>>& chords, float arpeggioLevel) {
    const float beat = 60.0f / bpm;
    Samples out = Silence(16.0f * beat);
    for (std::size_t bar = 0; bar < 4; ++bar) {
        const std::vector<float>& chord = chords[bar % chords.size()];
        for (int b = 0; b < 4; ++b) {
            const float at = (static_cast<float>(bar) * 4.0f + static_cast<float>(b)) * beat;
            AddTone(out, at, beat * 0.9f, chord[0] / 2.0f, 0.6f, 3.0f, Triangle);
            for (int half = 0; half < 2; ++half) {
                const float note = chord[static_cast<std::size_t>(b * 2 + half) % chord.size()] * 2.0f;
                AddTone(out, at + static_cast<float>(half) * beat / 2.0f, beat * 0.6f, note, arpeggioLevel, 6.0f, Sine);
            }
        }
    }
    return out;
}

Samples MusicMenu() {
    // C, A minor, F, G.
    return Music(120.0f,
                 {{130.8f, 164.8f, 196.0f}, {110.0f, 130.8f, 164.8f}, {87.3f, 110.0f, 130.8f}, {98.0f, 123.5f, 146.8f}},
                 0.35f);
}

Samples MusicPlay() {
    // D, B minor, G, A, a little quicker.
    return Music(
        140.0f, {{146.8f, 185.0f, 220.0f}, {123.5f, 146.8f, 185.0f}, {98.0f, 123.5f, 146.8f}, {110.0f, 138.6f, 164.8f}},
        0.45f);
}

void Put16(std::ofstream& file, std::uint16_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    file.write(bytes, 2);
}

void Put32(std::ofstream& file, std::uint32_t value) {
    Put16(file, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(file, static_cast<std::uint16_t>(value >> 16));
}

bool WriteWav(const std::filesystem::path& path, const Samples& samples) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    file.write("RIFF", 4);
    Put32(file, 36 + dataBytes);
    file.write("WAVEfmt ", 8);
    Put32(file, 16);
    Put16(file, 1);  // PCM
    Put16(file, 1);  // mono
    Put32(file, kRate);
    Put32(file, kRate * 2);
    Put16(file, 2);
    Put16(file, 16);
    file.write("data", 4);
    Put32(file, dataBytes);
    for (float s : samples) {
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put16(file, static_cast<std::uint16_t>(value));
    }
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
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const Clip clips[] = {
        {"click", Click, 0.7f},
        {"oven-hum", OvenHum, 0.5f},
        {"oven-ding", OvenDing, 0.7f},
        {"impact", Impact, 0.8f},
        {"pop", Pop, 0.7f},
        {"spark", Spark, 0.6f},
        {"fire", Fire, 0.5f},
        {"coin", Coin, 0.6f},
        {"music-menu", MusicMenu, 0.5f},
        {"music-play", MusicPlay, 0.5f},
    };
    for (const Clip& clip : clips) {
        Samples samples = clip.make();
        Normalise(samples, clip.peak);
        const std::filesystem::path path = folder / (std::string(clip.name) + ".wav");
        if (!WriteWav(path, samples)) {
            std::fprintf(stderr, "synth-sounds: cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%-12s %5.2f s  %s\n", clip.name, static_cast<double>(samples.size()) / kRate,
                    path.string().c_str());
    }
    return 0;
}
