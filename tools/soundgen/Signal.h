#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;

// A mono stretch of audio: samples at kSampleRate, nominally within [-1, 1].
using Signal = std::vector<float>;

// Number of samples in the given number of seconds (rounded to the nearest sample).
std::size_t SamplesFor(double seconds);
double SecondsOf(const Signal& signal);

// Adds `source` times `gain` into `target` starting at sample `offset`, growing `target` when needed.
void MixInto(Signal& target, const Signal& source, std::size_t offset, float gain = 1.0f);
void MixIntoAt(Signal& target, const Signal& source, double seconds, float gain = 1.0f);
void Scale(Signal& signal, float gain);
// Linear ramps over the first and last samples so a clip starts and ends at rest.
void FadeEdges(Signal& signal, double fadeInSeconds, double fadeOutSeconds);
// Cuts the tail once it stays below `threshold` for good.
void TrimSilentTail(Signal& signal, float threshold);
float Peak(const Signal& signal);
// Frequency in Hz of a MIDI note number (A4 = 69 = 440 Hz).
double MidiToHz(double midi);

}  // namespace soundgen
