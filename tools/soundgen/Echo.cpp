/*
 * Mixes a circular delay line's output with its input, feeding back a damped copy.
 */
#include "Echo.h"

#include <algorithm>

#include "Signal.h"

namespace soundgen {

Echo::Echo(double delaySeconds, double feedback, double damping)
    : buffer_(std::max<std::size_t>(1, SamplesFor(delaySeconds)), 0.0f),
      feedback_(static_cast<float>(feedback)),
      damping_(static_cast<float>(damping)) {}

float Echo::Process(float input) {
    const float delayed = buffer_[index_];
    // The first repeat leaves undamped; only what is written back passes this smoothing.
    store_ = delayed * (1.0f - damping_) + store_ * damping_;
    buffer_[index_] = input + store_ * feedback_;
    index_ = (index_ + 1) % buffer_.size();
    return input + delayed;
}

}  // namespace soundgen
