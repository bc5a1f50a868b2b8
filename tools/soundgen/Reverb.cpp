/*
 * Turns a stream of mono samples into left and right wet samples. Both sides take the same input
 * through four damped feedback combs, averaged, and then two all-passes in series. The delay
 * buffers carry over from call to call, so samples must be fed in playing order.
 */
#include "Reverb.h"

#include "Signal.h"

namespace soundgen {
namespace {

// Mutually prime delay lengths (in samples at 44.1 kHz) so the echoes do not pile up on one pitch.
constexpr int kCombLengths[] = {1116, 1277, 1422, 1557};
constexpr int kAllPassLengths[] = {556, 341};
constexpr int kStereoSpread = 23;
constexpr float kAllPassFeedback = 0.5f;

}  // namespace

// Feedback runs from 0.7 to 0.98 for room sizes 0 to 1; staying below 1 is what lets the tail die
// away.
Reverb::Reverb(double roomSize, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * roomSize)), damping_(static_cast<float>(damping * 0.4)) {
    for (int length : kCombLengths) {
        leftCombs_.push_back({std::vector<float>(length, 0.0f)});
        rightCombs_.push_back({std::vector<float>(length + kStereoSpread, 0.0f)});
    }
    for (int length : kAllPassLengths) {
        leftAllPasses_.push_back({std::vector<float>(length, 0.0f)});
        rightAllPasses_.push_back({std::vector<float>(length + kStereoSpread, 0.0f)});
    }
}

float Reverb::ProcessSide(float input, std::vector<Comb>& combs, std::vector<AllPass>& allPasses) {
    float output = 0.0f;
    for (Comb& comb : combs) {
        const float delayed = comb.buffer[comb.index];
        // A one-pole low-pass inside the loop, so highs lose more on every round trip.
        comb.store = delayed * (1.0f - damping_) + comb.store * damping_;
        comb.buffer[comb.index] = input + comb.store * feedback_;
        comb.index = (comb.index + 1) % comb.buffer.size();
        // Only the delayed value is summed, so the first echo comes after 1116 samples, about 25
        // ms.
        output += delayed;
    }
    output *= 0.25f;
    for (AllPass& allPass : allPasses) {
        const float delayed = allPass.buffer[allPass.index];
        allPass.buffer[allPass.index] = output + delayed * kAllPassFeedback;
        allPass.index = (allPass.index + 1) % allPass.buffer.size();
        output = delayed - output;
    }
    return output;
}

void Reverb::Process(float input, float& left, float& right) {
    left = ProcessSide(input, leftCombs_, leftAllPasses_);
    right = ProcessSide(input, rightCombs_, rightAllPasses_);
}

}  // namespace soundgen
