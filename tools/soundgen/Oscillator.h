#pragma once

#include <cstdint>

#include "Noise.h"

namespace soundgen {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// One oscillator with its own phase. Square and saw are band-limited (PolyBLEP) so high notes do not alias.
class Oscillator {
  public:
    explicit Oscillator(Waveform waveform, double startPhase = 0.0, std::uint32_t noiseSeed = 1);

    // Advances one sample at the given frequency and returns the value in [-1, 1].
    float Next(double frequencyHz);
    // Duty cycle of the square wave, 0.5 for a plain square.
    void SetPulseWidth(double width) { pulseWidth_ = width; }

  private:
    float Square(double increment) const;
    float Saw(double increment) const;

    Waveform waveform_;
    double phase_;
    double pulseWidth_ = 0.5;
    Noise noise_;
};

}  // namespace soundgen
