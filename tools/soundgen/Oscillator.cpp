/*
 * Generates a waveform sample by sample from a phase kept in [0, 1). The phase advances by
 * frequency over sample rate, so the pitch may change on every call without a jump in the wave.
 * Square and saw start from their plain shapes and have each jump smoothed by a correction
 * spanning one sample on either side.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

#include "Signal.h"

namespace soundgen {
namespace {

// The polynomial correction that rounds off a step discontinuity at phase 0 over one sample each side.
double PolyBlep(double phase, double increment) {
    // Just after the jump this is -(1 - t)^2, and just before it (1 + t)^2, so a step from -1 to 1
    // meets at 0. With a zero increment neither branch is taken, which avoids the division.
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, double startPhase, std::uint32_t noiseSeed)
    : waveform_(waveform), phase_(Wrap(startPhase)), noise_(noiseSeed) {}

float Oscillator::Next(double frequencyHz) {
    const double increment = std::fabs(frequencyHz) / kSampleRate;
    float value = 0.0f;
    switch (waveform_) {
        case Waveform::Sine:
            value = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase_));
            break;
        case Waveform::Triangle:
            // Starts at -1 for phase 0, crosses 0 at 0.25 and peaks at 1 for 0.5.
            value = static_cast<float>(1.0 - 4.0 * std::fabs(phase_ - 0.5));
            break;
        case Waveform::Square:
            value = Square(increment);
            break;
        case Waveform::Saw:
            value = Saw(increment);
            break;
        case Waveform::Noise:
            value = noise_.Next();
            break;
    }
    // Advancing after the value is computed makes the first sample use the start phase.
    phase_ = Wrap(phase_ + increment);
    return value;
}

float Oscillator::Square(double increment) const {
    double value = phase_ < pulseWidth_ ? 1.0 : -1.0;
    value += PolyBlep(phase_, increment);
    // Shifting the phase puts the falling edge at 0, where the correction expects it; the sign is
    // reversed because this jump goes down.
    value -= PolyBlep(Wrap(phase_ - pulseWidth_), increment);
    return static_cast<float>(value);
}

float Oscillator::Saw(double increment) const {
    return static_cast<float>(2.0 * phase_ - 1.0 - PolyBlep(phase_, increment));
}

}  // namespace soundgen
