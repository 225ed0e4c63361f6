#include <initializer_list>
#include <tuple>
#include <vector>

#include "Clips.h"

namespace clips {

using namespace synth;

namespace {

struct Note {
    float beat;    ///< from the start of the piece
    float length;  ///< in beats
    int pitch;     ///< MIDI note number
};

/// A piece laid out in beats at a tempo; notes are placed by beat.
class Score {
public:
    Score(float bpm, float beats) : beat_(60.0f / bpm), out_(Silence(beats * 60.0f / bpm)) {}

    float Seconds(float beat) const { return beat * beat_; }
    void Add(const std::vector<Note>& notes, float level, const Instrument& instrument, float gate = 0.95f) {
        for (const Note& note : notes) {
            AddNote(out_, Seconds(note.beat), Seconds(note.length) * gate, Midi(note.pitch), level, instrument);
        }
    }
    /// One chord: every pitch at once.
    void Chord(float beat, float length, std::initializer_list<int> pitches, float level,
               const Instrument& instrument) {
        for (int pitch : pitches) AddNote(out_, Seconds(beat), Seconds(length), Midi(pitch), level, instrument);
    }
    void Kick(float beat, float level) { synth::Kick(out_, Seconds(beat), level); }
    void Snare(float beat, float level) { synth::Snare(out_, Seconds(beat), level, noise_); }
    void HiHat(float beat, float level, float beats = 0.25f) {
        synth::HiHat(out_, Seconds(beat), level, Seconds(beats), noise_);
    }
    Samples Take() { return std::move(out_); }

private:
    float beat_;
    Samples out_;
    Noise noise_;
};

/// A melody given bar by bar, beats within the bar.
std::vector<Note> Bars(std::initializer_list<std::vector<Note>> bars) {
    std::vector<Note> notes;
    float bar = 0.0f;
    for (const std::vector<Note>& inBar : bars) {
        for (Note note : inBar) {
            note.beat += bar;
            notes.push_back(note);
        }
        bar += 4.0f;
    }
    return notes;
}

}  // namespace

Samples MusicMenu() {
    // Kitchen lounge: Cmaj9, Am9, Dm9, G13 with a light swing, electric piano, walking bass, brushes.
    constexpr float kSwing = 0.58f;  // where the off-beat eighth falls
    Score score(100.0f, 16.0f);
    const std::vector<std::vector<int>> chords = {
        {52, 55, 59, 62}, {55, 59, 60, 64}, {53, 57, 60, 64}, {53, 59, 62, 64}};
    const std::vector<std::vector<int>> bass = {{36, 43, 36, 34}, {33, 40, 33, 37}, {38, 45, 38, 32}, {31, 38, 31, 35}};
    for (int bar = 0; bar < 4; ++bar) {
        const float at = 4.0f * static_cast<float>(bar);
        const std::vector<int>& chord = chords[static_cast<std::size_t>(bar)];
        // A bossa comp: on one, on the and of two, on four.
        for (const auto& [beat, length, level] :
             {std::tuple{0.0f, 1.3f, 0.16f}, {1.0f + kSwing, 0.9f, 0.11f}, {3.0f, 0.8f, 0.13f}}) {
            for (int pitch : chord) score.Add({{at + beat, length, pitch}}, level, kPiano);
        }
        const std::vector<int>& line = bass[static_cast<std::size_t>(bar)];
        score.Add({{at, 1.4f, line[0]},
                   {at + 1.0f + kSwing, 0.4f, line[1]},
                   {at + 2.0f, 1.0f, line[2]},
                   {at + 3.0f, 0.9f, line[3]}},
                  0.55f, kBass);
        for (int beat = 0; beat < 4; ++beat) {
            const float on = at + static_cast<float>(beat);
            score.HiHat(on, 0.05f, 0.2f);
            score.HiHat(on + kSwing, 0.09f, 0.15f);
        }
        score.Kick(at, 0.5f);
        score.Kick(at + 2.0f + kSwing, 0.35f);
        score.Snare(at + 1.0f, 0.12f);
        score.Snare(at + 3.0f, 0.14f);
    }
    const float s = kSwing;
    score.Add(Bars({
                  {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 71}, {3, 1, 67}},
                  {{0, s, 69}, {s, 1, 72}, {1 + s, 1 - s, 71}, {2, 2, 67}},
                  {{0, s, 65}, {s, 1 - s, 69}, {1, 1, 72}, {2, s, 76}, {2 + s, 1.4f, 74}},
                  {{0, 1, 71},
                   {1, s, 69},
                   {1 + s, 1 - s, 67},
                   {2, s, 65},
                   {2 + s, 1 - s, 69},
                   {3, s, 71},
                   {3 + s, 1 - s, 74}},
              }),
              0.4f, kFlute);
    return score.Take();
}

Samples MusicPlay() {
    // Bouncy and busy: G, D, Em, C; four-on-the-floor drums, octave bass, off-beat chord stabs and a
    // bright lead that runs back into its start.
    Score score(144.0f, 16.0f);
    const std::vector<std::vector<int>> chords = {{55, 59, 62}, {54, 57, 62}, {55, 59, 64}, {55, 60, 64}};
    const std::vector<int> roots = {43, 38, 40, 36};
    for (int bar = 0; bar < 4; ++bar) {
        const float at = 4.0f * static_cast<float>(bar);
        const auto index = static_cast<std::size_t>(bar);
        for (int eighth = 0; eighth < 8; ++eighth) {
            const float on = at + 0.5f * static_cast<float>(eighth);
            score.Add({{on, 0.45f, roots[index] - 12 + (eighth % 2) * 12}}, 0.45f, kBass, 0.8f);
            score.HiHat(on, eighth % 2 == 1 ? 0.12f : 0.06f, 0.12f);
            if (eighth % 2 == 1) {
                for (int pitch : chords[index]) score.Add({{on, 0.3f, pitch + 12}}, 0.12f, kPiano, 0.7f);
            }
        }
        for (int beat = 0; beat < 4; ++beat) score.Kick(at + static_cast<float>(beat), 0.55f);
        score.Snare(at + 1.0f, 0.3f);
        score.Snare(at + 3.0f, 0.3f);
    }
    // The fill that turns the loop round.
    score.Snare(15.5f, 0.2f);
    score.Snare(15.75f, 0.15f);
    score.Add(
        Bars({
            {{0, .5f, 71}, {.5f, .5f, 74}, {1, 1, 79}, {2, .5f, 78}, {2.5f, .5f, 76}, {3, 1, 74}},
            {{0, .5f, 69}, {.5f, .5f, 74}, {1, 1, 78}, {2, .5f, 76}, {2.5f, .5f, 74}, {3, 1, 69}},
            {{0, .5f, 71}, {.5f, .5f, 76}, {1, .5f, 79}, {1.5f, .5f, 78}, {2, 1, 76}, {3, .5f, 71}, {3.5f, .5f, 74}},
            {{0, 1.5f, 76}, {1.5f, .5f, 74}, {2, .5f, 72}, {2.5f, .5f, 71}, {3, .5f, 69}, {3.5f, .5f, 67}},
        }),
        0.38f, kLead, 0.85f);
    return score.Take();
}

Samples MusicStory() {
    // Once upon a time: Am, Fmaj7, C, E; a music box turns over a soft pad, a flute sings above.
    Score score(100.0f, 16.0f);
    const std::vector<std::vector<int>> chords = {{57, 60, 64}, {53, 57, 60, 64}, {55, 60, 64}, {56, 59, 64}};
    const std::vector<int> roots = {33, 29, 36, 28};
    for (int bar = 0; bar < 4; ++bar) {
        const float at = 4.0f * static_cast<float>(bar);
        const std::vector<int>& chord = chords[static_cast<std::size_t>(bar)];
        for (int pitch : chord) score.Chord(at, 3.6f, {pitch}, 0.09f, kPad);
        score.Add({{at, 1.8f, roots[static_cast<std::size_t>(bar)]},
                   {at + 2.0f, 1.8f, roots[static_cast<std::size_t>(bar)] + 7}},
                  0.4f, kBass);
        // Up through the chord and an octave, and back down, in eighths.
        const int order[] = {0, 1, 2, 3, 4, 3, 2, 1};
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int step = order[eighth];
            const std::size_t size = chord.size();
            const int pitch = chord[static_cast<std::size_t>(step) % size] + 12 + 12 * (step / static_cast<int>(size));
            score.Add({{at + 0.5f * static_cast<float>(eighth), 0.5f, pitch}}, 0.1f, kBell);
        }
        score.Kick(at, 0.25f);
        score.Kick(at + 2.0f, 0.18f);
    }
    score.Add(Bars({
                  {{0, 1.5f, 76}, {1.5f, .5f, 72}, {2, 1, 71}, {3, 1, 69}},
                  {{0, 1.5f, 72}, {1.5f, .5f, 69}, {2, 2, 76}},
                  {{0, 1, 67}, {1, 1, 72}, {2, 1, 76}, {3, 1, 79}},
                  {{0, 1, 76}, {1, .5f, 74}, {1.5f, .5f, 71}, {2, 2, 68}},
              }),
              0.3f, kFlute);
    return score.Take();
}

Samples StingGood() {
    // A rising fanfare into a bright held C major chord with bells sparkling over it.
    Score score(120.0f, 7.0f);
    score.Add({{0.0f, 0.25f, 67}, {0.25f, 0.25f, 72}, {0.5f, 0.25f, 76}, {0.75f, 0.25f, 79}}, 0.35f, kLead);
    score.Chord(1.0f, 3.0f, {48, 60, 64, 67, 72}, 0.16f, kPad);
    score.Chord(1.0f, 3.0f, {72, 76, 79, 84}, 0.18f, kBrass);
    score.Add({{1.0f, 3.0f, 36}}, 0.5f, kBass);
    score.Add({{1.0f, 1.0f, 96}, {1.5f, 1.0f, 91}, {2.0f, 1.0f, 88}, {2.5f, 1.0f, 96}, {3.0f, 1.5f, 100}}, 0.1f, kBell);
    score.Kick(1.0f, 0.6f);
    score.HiHat(1.0f, 0.25f, 3.0f);
    return score.Take();
}

Samples StingBad() {
    // The sad trombone: four falling steps, the last one drooping with a wide vibrato.
    Score score(100.0f, 5.0f);
    score.Add({{0.0f, 0.7f, 62}, {0.75f, 0.7f, 61}, {1.5f, 0.7f, 60}}, 0.4f, kBrass);
    Instrument droop = kBrass;
    droop.vibrato = 0.03f;
    score.Add({{2.25f, 2.0f, 59}}, 0.4f, droop);
    score.Add({{0.0f, 0.7f, 50}, {0.75f, 0.7f, 49}, {1.5f, 0.7f, 48}, {2.25f, 2.0f, 47}}, 0.25f, kBass);
    return score.Take();
}

}  // namespace clips
