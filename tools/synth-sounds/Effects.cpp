/*
 * Makes the game's sound effects as sample buffers, either by computing each sample from its time
 * or by mixing notes and tones into silence. Levels are relative within a clip and can go beyond
 * 1. The mixing helpers wrap round the end of the buffer, so a one-shot clip must be long enough
 * for its last note to fade, or the tail would sound at its start.
 */
#include <algorithm>
#include <cmath>

#include "Clips.h"

namespace clips {

using namespace synth;

Samples Click() {
    Samples out = Silence(0.04f);
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        // The decay leaves under 1% of the level after 40 ms, so the clip can simply stop there.
        out[i] = (0.5f * noise.Next() + Sine(2400.0f * t)) * std::exp(-120.0f * t);
    }
    return out;
}

Samples OvenHum() {
    // Two seconds hold whole cycles of every partial, so the loop has no seam.
    Samples out = Silence(2.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        // The wobble moves the level between 0.85 and 1.15. At 2 Hz it makes 4 whole cycles in the
        // clip, so changing its rate or the length must keep that number whole.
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
        // The pitch falls from 190 Hz towards 50 Hz. Adding up the phase step by step keeps the
        // wave continuous while the frequency changes.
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
        // The same falling pitch as in Impact, but higher: from 850 Hz towards 150 Hz.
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
    // The extra half second is generated past the loop's end, only to be blended into its start.
    const std::size_t overlap = kRate / 2;
    Samples raw(length + overlap, 0.0f);
    Noise noise;
    float low = 0.0f;
    for (float& s : raw) {
        // Moves 3% of the way to each new noise value, which keeps the low rumble and removes most
        // of the hiss. The result is quiet, so it is multiplied by 4 below.
        low += 0.03f * (noise.Next() - low);
        const float crackle = noise.Next() > 0.995f ? noise.Next() : 0.0f;
        s = 4.0f * low + 0.8f * crackle;
    }
    Samples out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t i = 0; i < overlap; ++i) {
        const float fade = static_cast<float>(i) / static_cast<float>(overlap);
        // The first sample becomes raw[length], which directly follows the clip's last sample,
        // raw[length - 1], so the loop runs on without a jump. The blend then returns to the
        // clip's own sound.
        out[i] = out[i] * fade + raw[length + i] * (1.0f - fade);
    }
    return out;
}

Samples Coin() {
    Samples out = Silence(0.35f);
    AddTone(out, 0.0f, 0.08f, 987.8f, 0.8f, 4.0f, SoftSquare);
    // Starts 0.01 s before the first tone ends and finishes exactly with the clip, at 0.07 + 0.28
    // = 0.35 s.
    AddTone(out, 0.07f, 0.28f, 1318.5f, 0.8f, 10.0f, SoftSquare);
    return out;
}

Samples RewardCount() {
    // A loop of quick rising blips while an amount counts up; each blip dies before the next.
    Samples out = Silence(0.4f);
    const int notes[] = {84, 86, 88, 91};
    for (std::size_t i = 0; i < 4; ++i) {
        AddTone(out, 0.1f * static_cast<float>(i), 0.09f, Midi(notes[i]), 0.7f, 30.0f, SoftSquare);
    }
    return out;
}

Samples Unlock() {
    // Something new: a quick arpeggio up two octaves, ringing, with a glimmer on top.
    Samples out = Silence(1.6f);
    const int notes[] = {72, 76, 79, 84, 88, 91, 96};
    for (std::size_t i = 0; i < 7; ++i) {
        AddNote(out, 0.06f * static_cast<float>(i), 0.1f, Midi(notes[i]), 0.3f, kBell);
    }
    for (int pitch : {72, 76, 79}) AddNote(out, 0.42f, 0.5f, Midi(pitch), 0.18f, kPiano);
    Noise noise;
    for (std::size_t i = 0; i < 10; ++i) {
        const float at = 0.45f + 0.07f * static_cast<float>(i);
        // The noise plus 1, times 5, lies from 0 to just under 10, so the cast gives pitches from
        // 96 to 105.
        const int sparkle = 96 + static_cast<int>((noise.Next() + 1.0f) * 5.0f);
        AddNote(out, at, 0.05f, Midi(sparkle), 0.08f * (1.0f - 0.08f * static_cast<float>(i)), kBell);
    }
    return out;
}

Samples Claim() {
    // Ka-ching: the drawer's rattle, then two bright bells.
    Samples out = Silence(1.1f);
    Noise noise;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.08f * kRate); ++i) {
        const float t = Time(i);
        // The last factor rises from 0 to 1 within the first millisecond.
        out[i] += 0.5f * noise.Next() * std::exp(-40.0f * t) * std::min(1.0f, t * 1000.0f);
    }
    AddNote(out, 0.06f, 0.1f, Midi(88), 0.45f, kBell);
    AddNote(out, 0.14f, 0.5f, Midi(93), 0.45f, kBell);
    AddNote(out, 0.14f, 0.5f, Midi(100), 0.15f, kBell);
    return out;
}

}  // namespace clips
