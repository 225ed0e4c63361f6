/*
 * Renders notes and drums by adding samples into a shared buffer, so voices overlap freely and the
 * sum may pass 1 until Normalise scales it. An Instrument pairs a wave function with envelope
 * times; AddNote advances a phase in cycles and feeds it to that wave. Snare and HiHat draw from
 * the caller's Noise, so the order of their calls decides which noise each one gets. Buffers must
 * not be empty, as their size is the modulus for wrapping.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

float PianoWave(float cycles, float seconds) {
    return std::sin(kTau * cycles + 1.3f * std::exp(-3.0f * seconds) * Sine(cycles));
}
float FluteWave(float cycles, float) {
    return Sine(cycles) + 0.18f * Sine(2.0f * cycles) + 0.05f * Sine(3.0f * cycles);
}
float LeadWave(float cycles, float) { return 0.7f * SoftSquare(cycles) + 0.3f * Sine(2.0f * cycles); }
// The square part is the pluck: it halves about every 0.06 s, leaving the triangle.
float BassWave(float cycles, float seconds) {
    return Triangle(cycles) + 0.5f * std::exp(-12.0f * seconds) * SoftSquare(cycles);
}
// At 440 Hz the second voice runs at 441.76 Hz, so they beat about 1.8 times a second.
float PadWave(float cycles, float) {
    // Two slightly detuned voices beat slowly.
    return 0.5f * (Triangle(cycles) + Triangle(cycles * 1.004f));
}
// A modulator at 3.5 times the pitch puts the first partials at 2.5 and 4.5 times it, between the
// harmonics.
float BellWave(float cycles, float seconds) {
    return std::sin(kTau * cycles + 2.0f * std::exp(-5.0f * seconds) * Sine(3.5f * cycles));
}
float BrassWave(float cycles, float seconds) {
    // The brightness opens after the attack, like a player's lip.
    const float open = std::min(1.0f, seconds * 6.0f);
    return Sine(cycles) +
           open * (0.5f * Sine(2.0f * cycles) + 0.3f * Sine(3.0f * cycles) + 0.15f * Sine(4.0f * cycles));
}

}  // namespace

const Instrument kPiano{PianoWave, 0.005f, 0.6f, 0.35f, 0.25f, 0.0f};
const Instrument kFlute{FluteWave, 0.04f, 0.2f, 0.8f, 0.12f, 0.006f};
const Instrument kLead{LeadWave, 0.008f, 0.12f, 0.55f, 0.06f, 0.004f};
const Instrument kBass{BassWave, 0.005f, 0.25f, 0.5f, 0.06f, 0.0f};
const Instrument kPad{PadWave, 0.5f, 0.5f, 0.8f, 0.6f, 0.0f};
// With no sustain, a held note is silent after 0.802 s; a shorter one fades from the level it had
// reached.
const Instrument kBell{BellWave, 0.002f, 0.8f, 0.0f, 0.4f, 0.0f};
const Instrument kBrass{BrassWave, 0.06f, 0.15f, 0.75f, 0.12f, 0.012f};

Samples Silence(float seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0f); }

float Time(std::size_t i) { return static_cast<float>(i) / kRate; }

// Twelve notes double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// The state wraps modulo 2^32. Its top 24 bits fit a float exactly, giving values from -1 to just
// below 1.
float Noise::Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

float Sine(float cycles) { return std::sin(kTau * cycles); }
// Starts at its trough: 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
float Triangle(float cycles) { return 4.0f * std::abs(cycles - std::floor(cycles + 0.5f)) - 1.0f; }
float SoftSquare(float cycles) { return std::tanh(3.0f * Sine(cycles)); }

void AddNote(Samples& out, float start, float length, float frequency, float level, const Instrument& instrument) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>((length + instrument.release) * kRate);
    auto envelope = [&](float t) {
        if (t < instrument.attack) return t / instrument.attack;
        if (t < instrument.attack + instrument.decay) {
            return 1.0f - (1.0f - instrument.sustain) * (t - instrument.attack) / instrument.decay;
        }
        return instrument.sustain;
    };
    // The release starts from the level actually reached, so a note that ends early does not jump.
    // A 0.02 s flute note, halfway through its 0.04 s attack, fades from 0.5.
    const float atRelease = envelope(length);
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = Time(i);
        // Vibrato comes in after a moment, as a singer's does.
        const float wobble = instrument.vibrato * std::min(1.0f, t * 3.0f) * Sine(5.5f * t);
        // Summing the phase step by step keeps the wave continuous while vibrato changes the
        // frequency.
        phase += frequency * (1.0f + wobble) / kRate;
        const float shape = t < length ? envelope(t) : atRelease * (1.0f - (t - length) / instrument.release);
        out[(first + i) % out.size()] += level * shape * instrument.wave(phase, t);
    }
}

void AddTone(Samples& out, float start, float length, float frequency, float level, float decay,
             float (*wave)(float cycles)) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    // 110 samples, about 5 ms. The same ramp closes the tone, so cutting the decay at length does
    // not click.
    const std::size_t attack = kRate / 200;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = Time(i);
        const float envelope = std::min(1.0f, static_cast<float>(i) / static_cast<float>(attack)) *
                               std::exp(-decay * t) *
                               std::min(1.0f, static_cast<float>(count - i) / static_cast<float>(attack));
        out[(first + i) % out.size()] += level * envelope * wave(frequency * t);
    }
}

void Kick(Samples& out, float start, float level) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(0.3f * kRate);
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = Time(i);
        // The pitch drops from 155 Hz towards 45 Hz, summed as phase because it changes at each
        // sample.
        phase += (110.0f * std::exp(-25.0f * t) + 45.0f) / kRate;
        out[(first + i) % out.size()] += level * Sine(phase) * std::exp(-9.0f * t) * std::min(1.0f, t * 2000.0f);
    }
}

void Snare(Samples& out, float start, float level, Noise& noise) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(0.22f * kRate);
    float last = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = Time(i);
        const float white = noise.Next();
        const float bright = white - 0.6f * last;  // tilts the noise towards the top
        last = white;
        // The drum's pitched body dies away faster than the noise around it.
        const float body = Sine(185.0f * t) * std::exp(-30.0f * t);
        out[(first + i) % out.size()] += level * (0.7f * bright * std::exp(-18.0f * t) + 0.5f * body);
    }
}

void HiHat(Samples& out, float start, float level, float length, Noise& noise) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    float last = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = Time(i);
        const float white = noise.Next();
        const float high = white - last;  // only the hiss above a few kHz
        last = white;
        // The decay is scaled to length, so a hat of any length ends at about 2% of its level; the
        // short ramp softens the onset.
        out[(first + i) % out.size()] += level * high * std::exp(-4.0f * t / length) * std::min(1.0f, t * 4000.0f);
    }
}

void Normalise(Samples& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // A silent buffer has no peak to divide by and stays as it is.
    if (loudest > 0.0f) {
        for (float& s : samples) s *= peak / loudest;
    }
}

}  // namespace synth
