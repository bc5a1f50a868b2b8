/*
 * Basic operations on sample buffers that the renderers and meters build on: time conversion,
 * mixing, fades, trimming, peak and pitch.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Zero and negative times give 0, which keeps a negative value out of the unsigned cast; 0.05 s
// gives 2205.
std::size_t SamplesFor(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

double SecondsOf(const Signal& signal) {
    return static_cast<double>(signal.size()) / kSampleRate;
}

// Growth is filled with silence first, so overlapping sources simply add up. Nothing is clipped
// here.
void MixInto(Signal& target, const Signal& source, std::size_t offset, float gain) {
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i] * gain;
}

void MixIntoAt(Signal& target, const Signal& source, double seconds, float gain) {
    MixInto(target, source, SamplesFor(seconds), gain);
}

void Scale(Signal& signal, float gain) {
    for (float& sample : signal) sample *= gain;
}

// Each ramp is capped at the signal's length, and its outermost sample becomes exactly 0. On a
// short clip the ramps overlap and multiply.
void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t fadeIn = std::min(SamplesFor(fadeInSeconds), signal.size());
    for (std::size_t i = 0; i < fadeIn; ++i) signal[i] *= static_cast<float>(i) / fadeIn;
    const std::size_t fadeOut = std::min(SamplesFor(fadeOutSeconds), signal.size());
    for (std::size_t i = 0; i < fadeOut; ++i)
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
}

// Scans back from the end, so quiet gaps inside survive; a wholly quiet signal becomes empty.
void TrimSilentTail(Signal& signal, float threshold) {
    std::size_t end = signal.size();
    while (end > 0 && std::fabs(signal[end - 1]) < threshold) --end;
    signal.resize(end);
}

float Peak(const Signal& signal) {
    float peak = 0.0f;
    for (float sample : signal) peak = std::max(peak, std::fabs(sample));
    return peak;
}

double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

}  // namespace soundgen
