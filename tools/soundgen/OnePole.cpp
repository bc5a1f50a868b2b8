/*
 * Smooths a signal by moving a stored level part of the way toward each sample; the high-pass is
 * what that level leaves over.
 */
#include "OnePole.h"

#include <cmath>
#include <numbers>

#include "Signal.h"

namespace soundgen {

OnePole::OnePole(bool highPass, double cutoffHz)
    : highPass_(highPass), coefficient_(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / kSampleRate)) {}

float OnePole::Process(float input) {
    // Updated before the output is formed, so a constant input drives the high-pass toward zero.
    state_ += coefficient_ * (input - state_);
    return static_cast<float>(highPass_ ? input - state_ : state_);
}

}  // namespace soundgen
