#pragma once

// Building blocks of the sound clips: waves, notes with an envelope, drums, repeatable noise.
// Everything is added into a buffer at a start time and wraps round its end, so a buffer played as
// a loop has no seam: what rings past the end sounds again at the start.

#include <cstdint>
#include <numbers>
#include <vector>

namespace synth {

inline constexpr int kRate = 22050;
inline constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

using Samples = std::vector<float>;

Samples Silence(float seconds);
float Time(std::size_t i);
/// Equal-tempered pitch of a MIDI note number (69 is the A at 440 Hz).
float Midi(int note);

/// Repeatable noise, so running the tool twice gives the same files.
class Noise {
public:
    float Next();

private:
    std::uint32_t state_ = 12345u;
};

float Sine(float cycles);
float Triangle(float cycles);
float SoftSquare(float cycles);

/// How a note sounds: a wave of its phase (cycles) and of the time since it began, with an
/// attack-decay-sustain-release envelope and an optional delayed vibrato.
struct Instrument {
    float (*wave)(float cycles, float seconds);
    float attack = 0.01f;   ///< seconds to full level
    float decay = 0.2f;     ///< seconds from full level down to sustain
    float sustain = 0.6f;   ///< level held while the note lasts, 0..1
    float release = 0.15f;  ///< seconds to silence after the note ends
    float vibrato = 0.0f;   ///< depth, as a fraction of the pitch
};

/// Electric piano: a sine whose brightness fades.
extern const Instrument kPiano;
/// Soft flute-like lead with vibrato.
extern const Instrument kFlute;
/// Bright square-ish lead for quick tunes.
extern const Instrument kLead;
/// Round plucked bass.
extern const Instrument kBass;
/// Slow swelling chord pad.
extern const Instrument kPad;
/// Music box or bell: inharmonic partials that ring.
extern const Instrument kBell;
/// Muted brass for the sad trombone.
extern const Instrument kBrass;

/// Adds a note of `length` seconds (plus its release) at `start` seconds.
void AddNote(Samples& out, float start, float length, float frequency, float level, const Instrument& instrument);
/// Adds a tone with an exponential decay, as the short effects use.
void AddTone(Samples& out, float start, float length, float frequency, float level, float decay,
             float (*wave)(float cycles));

void Kick(Samples& out, float start, float level);
void Snare(Samples& out, float start, float level, Noise& noise);
void HiHat(Samples& out, float start, float level, float length, Noise& noise);

/// Scales so the loudest sample reaches peak.
void Normalise(Samples& samples, float peak);

}  // namespace synth
