#pragma once

#include <cstdint>

#include "Biquad.h"
#include "Oscillator.h"
#include "Signal.h"

namespace soundgen {

// The synthesizer's voices: each renders one note (or one hit) as a mono signal. `gate` is how long the
// note is held in seconds, `velocity` in [0, 1] how hard it is struck; pitched voices take a frequency.
class Instruments {
  public:
    // Tonal voices for melodies and chords.
    static Signal Bell(double hz, double gate, double velocity);
    static Signal Marimba(double hz, double gate, double velocity);
    static Signal ElectricPiano(double hz, double gate, double velocity);
    static Signal Pluck(double hz, double gate, double velocity, std::uint32_t seed = 7);
    static Signal Bass(double hz, double gate, double velocity, std::uint32_t seed = 11);
    static Signal Lead(double hz, double gate, double velocity);
    static Signal Pad(double hz, double gate, double velocity);

    // Percussion.
    static Signal Kick(double velocity);
    static Signal Snare(double velocity, std::uint32_t seed);
    static Signal HiHat(double velocity, bool open, std::uint32_t seed);
    static Signal Shaker(double velocity, std::uint32_t seed);
    static Signal Rim(double velocity);

    // Building blocks for effects: a tone gliding exponentially from `startHz` to `endHz` with a short
    // attack and an exponential decay of time constant `decay`, and a filtered noise burst whose cutoff
    // glides from `startCutoff` to `endCutoff`.
    static Signal Chirp(Waveform waveform, double startHz, double endHz, double seconds, double attack,
                        double decay);
    static Signal NoiseSweep(FilterType type, double startCutoff, double endCutoff, double q, double seconds,
                             double attack, double decay, std::uint32_t seed);
};

}  // namespace soundgen
