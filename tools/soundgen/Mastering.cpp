/*
 * Brings a finished sound to a set loudness under a peak ceiling, by two routes. An effect is
 * filtered and trimmed, then measured, scaled and limited in turns until it sits near its target.
 * A loop is filtered as if it repeated and gets one gain for all its channels, with no trim or
 * fade, which would break the seam. Both routes remove the offset first, so that it does not count
 * as level.
 */
#include "Mastering.h"

#include <cmath>

#include "OnePole.h"
#include "SoundMeter.h"

namespace soundgen {
namespace {

constexpr double kDcCutoffHz = 18.0;
constexpr float kKnee = 0.6f;

double FromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

void RemoveDc(Signal& signal) {
    OnePole blocker(true, kDcCutoffHz);
    for (float& sample : signal) sample = blocker.Process(sample);
    // The filter starts from a zero state and lets some offset through while it settles;
    // subtracting the mean takes out what is left.
    const auto mean = static_cast<float>(SoundMeter::DcOffset(signal));
    for (float& sample : signal) sample -= mean;
}

// Runs the DC blocker over the loop twice and keeps the second pass, which starts from the state the
// end of the loop leaves behind.
void RemoveDcCyclic(Signal& signal) {
    OnePole blocker(true, kDcCutoffHz);
    for (float sample : signal) blocker.Process(sample);
    for (float& sample : signal) sample = blocker.Process(sample);
    const auto mean = static_cast<float>(SoundMeter::DcOffset(signal));
    for (float& sample : signal) sample -= mean;
}

}  // namespace

double Mastering::TargetLoudnessDb(SoundKind kind) {
    switch (kind) {
        case SoundKind::Tap:
            return -17.0;
        case SoundKind::Effect:
            return -15.0;
        case SoundKind::Jingle:
            return -15.0;
        case SoundKind::Music:
            return -20.0;
    }
    return -18.0;
}

double Mastering::CeilingDb() {
    return -1.0;
}

void Mastering::SoftLimit(Signal& signal) {
    const auto ceiling = static_cast<float>(FromDb(CeilingDb()));
    const float room = ceiling - kKnee;
    for (float& sample : signal) {
        const float size = std::fabs(sample);
        if (size <= kKnee) continue;
        // The slope at the knee is 1, so the curve joins without a kink, then flattens toward the
        // ceiling of about 0.891. An input of 1.0 becomes 0.6 + 0.291 * tanh(0.4 / 0.291), about
        // 0.856.
        const float limited = kKnee + room * std::tanh((size - kKnee) / room);
        sample = std::copysign(limited, sample);
    }
}

void Mastering::FinishEffect(Signal& signal, SoundKind kind) {
    if (signal.empty()) return;
    RemoveDc(signal);
    // The offset has to be gone by now, or it would hold a silent tail above this threshold.
    TrimSilentTail(signal, 1e-4f * Peak(signal));
    const double target = TargetLoudnessDb(kind);
    // Limiting takes a little loudness off, so measure again and top up a few times.
    for (int pass = 0; pass < 4; ++pass) {
        const double gap = target - SoundMeter::ShortTermLoudnessDb(signal);
        if (std::fabs(gap) < 0.1) break;
        Scale(signal, static_cast<float>(FromDb(gap)));
        SoftLimit(signal);
    }
    FadeEdges(signal, 0.001, 0.008);
}

void Mastering::FinishLoop(std::vector<Signal>& channels) {
    for (Signal& channel : channels) RemoveDcCyclic(channel);
    double sum = 0.0;
    for (const Signal& channel : channels) sum += SoundMeter::Rms(channel) * SoundMeter::Rms(channel);
    // Averages power across the channels; the single gain derived from it keeps their balance,
    // where a gain for each would shift the stereo image.
    const double rms = std::sqrt(sum / channels.size());
    const double gain = FromDb(TargetLoudnessDb(SoundKind::Music) - SoundMeter::ToDb(rms));
    for (Signal& channel : channels) {
        Scale(channel, static_cast<float>(gain));
        SoftLimit(channel);
    }
}

}  // namespace soundgen
