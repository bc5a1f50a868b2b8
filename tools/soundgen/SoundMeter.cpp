/*
 * Measures finished signals without changing them. Most level figures reduce to a peak or a mean
 * square that ToDb converts, while the loudness measure first weights the signal and then searches
 * for its loudest window. The seam and step measures work on differences between neighbouring
 * samples, so a loop's jump can be compared with the steps inside it.
 */
#include "SoundMeter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Biquad.h"

namespace soundgen {
namespace {

// A rough ear weighting: deep bass counts for less, the presence range above 2 kHz for a little more
// (about +4 dB), so a thump and a click of equal loudness measure alike.
Signal EarWeighted(const Signal& signal) {
    Biquad lowCut(FilterType::HighPass, 100.0, 0.5);
    Biquad presence(FilterType::HighPass, 2000.0, 0.7071);
    Signal weighted(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float base = lowCut.Process(signal[i]);
        // Well above 2 kHz the two paths add up to 1.58, which is the +4 dB.
        weighted[i] = base + 0.58f * presence.Process(base);
    }
    return weighted;
}

}  // namespace

double SoundMeter::ToDb(double amplitude) {
    // The floor makes silence read as -180 dB instead of minus infinity.
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

double SoundMeter::PeakDb(const Signal& signal) {
    return ToDb(Peak(signal));
}

double SoundMeter::Rms(const Signal& signal) {
    if (signal.empty()) return 0.0;
    double sum = 0.0;
    for (float sample : signal) sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / signal.size());
}

double SoundMeter::RmsDb(const Signal& signal) {
    return ToDb(Rms(signal));
}

double SoundMeter::DcOffset(const Signal& signal) {
    if (signal.empty()) return 0.0;
    double sum = 0.0;
    for (float sample : signal) sum += sample;
    return sum / signal.size();
}

double SoundMeter::ShortTermLoudnessDb(const Signal& input) {
    const Signal signal = EarWeighted(input);
    const std::size_t window = SamplesFor(0.05);
    // A signal no longer than one window is measured whole.
    if (signal.size() <= window) return RmsDb(signal);
    // squares[i] holds the sum of the first i squared samples, so a window's energy is one
    // subtraction however long the window is. The extra leading zero lets the window at sample 0
    // use the same formula.
    std::vector<double> squares(signal.size() + 1, 0.0);
    for (std::size_t i = 0; i < signal.size(); ++i)
        squares[i + 1] = squares[i] + double(signal[i]) * signal[i];
    double loudest = 0.0;
    const std::size_t hop = SamplesFor(0.005);
    for (std::size_t start = 0; start + window <= signal.size(); start += hop)
        loudest = std::max(loudest, (squares[start + window] - squares[start]) / window);
    return ToDb(std::sqrt(loudest));
}

double SoundMeter::SeamStep(const Signal& signal) {
    return signal.empty() ? 0.0 : std::fabs(signal.back() - signal.front());
}

// Only the element at the wanted rank needs to be in place, so a partial sort is enough. With 101
// samples there are 100 steps, and a fraction of 0.95 picks rank 94.
double SoundMeter::StepPercentile(const Signal& signal, double fraction) {
    if (signal.size() < 2) return 0.0;
    std::vector<float> steps(signal.size() - 1);
    for (std::size_t i = 0; i + 1 < signal.size(); ++i) steps[i] = std::fabs(signal[i + 1] - signal[i]);
    const auto rank = static_cast<std::size_t>(std::clamp(fraction, 0.0, 1.0) * (steps.size() - 1));
    std::nth_element(steps.begin(), steps.begin() + rank, steps.end());
    return steps[rank];
}

}  // namespace soundgen
