/*
 * Derives second-order filter coefficients from a type, cutoff and Q, then runs samples one at a
 * time through the difference equation over the last two inputs and outputs.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Signal.h"

namespace soundgen {

Biquad::Biquad(FilterType type, double cutoffHz, double q) : type_(type), q_(q) {
    SetCutoff(cutoffHz);
}

void Biquad::SetCutoff(double cutoffHz) {
    // The upper bound keeps omega at or below 0.9 pi, so its sine, and with a positive q alpha
    // too, stays above zero.
    const double cutoff = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
    const double omega = 2.0 * std::numbers::pi * cutoff / kSampleRate;
    const double alpha = std::sin(omega) / (2.0 * q_);
    const double cosine = std::cos(omega);
    const double a0 = 1.0 + alpha;
    switch (type_) {
        case FilterType::LowPass:
            b0_ = (1.0 - cosine) / 2.0;
            b1_ = 1.0 - cosine;
            b2_ = b0_;
            break;
        case FilterType::HighPass:
            b0_ = (1.0 + cosine) / 2.0;
            b1_ = -(1.0 + cosine);
            b2_ = b0_;
            break;
        case FilterType::BandPass:
            b0_ = alpha;
            b1_ = 0.0;
            b2_ = -alpha;
            break;
    }
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0 * cosine / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::Process(float input) {
    const double output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values shift first; storing input before this line would lose the previous sample.
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = output;
    return static_cast<float>(output);
}

}  // namespace soundgen
