/*
 * Renders single notes, hits and sweeps as mono signals, one sample at a time, with time taken
 * from the sample index. A gate is how long the note is held, in seconds, and velocity scales the
 * level; in the FM voices it also brightens the tone. Voices shape their level with Envelope,
 * Decay or both, and finish with a short fade, so a tail that has not fully died stops without a
 * click. Levels are not normalized, and some sums can pass 1.0.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Envelope.h"
#include "Noise.h"
#include "OnePole.h"

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Down to 37% after one time constant and 0.7% after five, hence the ring * 5.0 lengths below. The
// constant must not be zero.
double Decay(double time, double timeConstant) {
    return std::exp(-time / timeConstant);
}

// A short ramp at the end of a voice so a cut-off never clicks.
void EndRamp(Signal& signal, double seconds) {
    FadeEdges(signal, 0.0, seconds);
}

// Two-operator FM: a sine carrier whose phase is pushed by a sine modulator at `ratio` times the pitch.
Signal FmVoice(double hz, double ratio, double seconds, double indexStart, double indexDecay,
               const Envelope& envelope, double gate) {
    Signal out(SamplesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // As the index fades, the bright attack settles towards a plain sine.
        const double index = indexStart * Decay(t, indexDecay);
        const double modulator = std::sin(kTwoPi * hz * ratio * t);
        out[i] = static_cast<float>(std::sin(kTwoPi * hz * t + index * modulator) * envelope.At(t, gate));
    }
    return out;
}

}  // namespace

Signal Instruments::Bell(double hz, double gate, double velocity) {
    const double seconds = std::max(gate, 0.0) + 1.4;
    // Zero decay with full sustain leaves only the 2 ms attack, and the gate equals the length, so
    // no release cuts in. The audible decay is body below, which is still at 4.5% after 1.4 s; the
    // closing fade removes the rest.
    const Envelope envelope(0.002, 0.0, 1.0, 0.0);
    Signal out = FmVoice(hz, 3.5, seconds, 0.8 + 0.9 * velocity, 0.2, envelope, seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double body = Decay(t, 0.45);
        const double shimmer = 0.25 * std::sin(kTwoPi * hz * 2.0 * t) * Decay(t, 0.18);
        out[i] = static_cast<float>((out[i] * body + shimmer) * velocity);
    }
    FadeEdges(out, 0.001, 0.05);
    return out;
}

Signal Instruments::Marimba(double hz, double gate, double velocity) {
    // Higher notes ring shorter: 200 Hz and below get 0.45 s, 300 Hz gets 0.3 and 750 Hz and up
    // 0.12. The gate lengthens the signal only once it exceeds ten rings, so short notes still
    // ring out.
    const double ring = std::clamp(90.0 / hz, 0.12, 0.45);
    const double seconds = std::max(gate * 0.5, ring * 5.0);
    Signal out(SamplesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double fundamental = std::sin(kTwoPi * hz * t) * Decay(t, ring);
        const double overtone = 0.35 * std::sin(kTwoPi * hz * 4.0 * t) * Decay(t, ring * 0.18);
        const double knock = 0.2 * std::sin(kTwoPi * hz * 9.2 * t) * Decay(t, 0.004);
        out[i] = static_cast<float>((fundamental + overtone + knock) * velocity);
    }
    FadeEdges(out, 0.0008, 0.03);
    return out;
}

Signal Instruments::ElectricPiano(double hz, double gate, double velocity) {
    const Envelope envelope(0.003, 1.6, 0.25, 0.18);
    const double seconds = envelope.Length(gate);
    Signal out = FmVoice(hz, 1.0, seconds, 0.9 + 0.8 * velocity, 0.35, envelope, gate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Seven times the pitch and down to 4% within 50 ms, so it marks only the strike.
        const double tine = 0.12 * std::sin(kTwoPi * hz * 7.0 * t) * Decay(t, 0.015);
        out[i] = static_cast<float>((out[i] + tine * envelope.At(t, gate)) * velocity);
    }
    EndRamp(out, 0.005);
    return out;
}

Signal Instruments::Pluck(double hz, double gate, double velocity, std::uint32_t seed) {
    // A Karplus-Strong string: one period of noise circulates in line, whose length sets the
    // pitch. At least two slots keep next distinct from index.
    const std::size_t period =
        std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(kSampleRate / hz)));
    std::vector<float> line(period);
    Noise noise(seed);
    OnePole soften(false, std::min(hz * 6.0, 9000.0));
    for (float& sample : line) sample = soften.Process(noise.Next());
    const double seconds = gate + 0.08;
    Signal out(SamplesFor(seconds));
    // The share kept per pass through the line: 0.998 at 80 Hz and below, 0.989 at 440 Hz, 0.95
    // from 2000 Hz up.
    const float loss = static_cast<float>(std::clamp(1.0 - hz / 40000.0, 0.95, 0.998));
    std::size_t index = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t next = (index + 1) % period;
        const float value = line[index];
        // Averaging neighbours is a mild low-pass, so each pass dulls the string as well as
        // weakening it. value is read first because this overwrites the slot.
        line[index] = loss * 0.5f * (line[index] + line[next]);
        index = next;
        const double t = static_cast<double>(i) / kSampleRate;
        const double release = t < gate ? 1.0 : std::max(0.0, 1.0 - (t - gate) / 0.08);
        out[i] = static_cast<float>(value * velocity * release);
    }
    FadeEdges(out, 0.0005, 0.004);
    return out;
}

// The pluck gives the attack, the sine body the weight. The body's release of 0.07 s ends within
// the pluck's 0.08 s, and one filter runs over the sum so that both share a tone.
Signal Instruments::Bass(double hz, double gate, double velocity, std::uint32_t seed) {
    Signal out = Pluck(hz, gate, velocity * 0.6, seed);
    const Envelope envelope(0.004, 0.5, 0.55, 0.07);
    Biquad tone(FilterType::LowPass, 900.0, 0.8);
    Signal body(SamplesFor(envelope.Length(gate)));
    for (std::size_t i = 0; i < body.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double wave = std::sin(kTwoPi * hz * t) + 0.3 * std::sin(kTwoPi * hz * 2.0 * t);
        body[i] = static_cast<float>(wave * envelope.At(t, gate) * velocity * 0.8);
    }
    MixInto(out, body, 0);
    for (float& sample : out) sample = tone.Process(sample);
    EndRamp(out, 0.004);
    return out;
}

Signal Instruments::Lead(double hz, double gate, double velocity) {
    const Envelope envelope(0.012, 0.25, 0.65, 0.12);
    Oscillator triangle(Waveform::Triangle);
    Oscillator square(Waveform::Square);
    square.SetPulseWidth(0.3);
    Biquad tone(FilterType::LowPass, 3200.0, 0.7);
    Signal out(SamplesFor(envelope.Length(gate)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Vibrato waits 0.18 s and reaches its full 0.4% at 0.48 s, so short notes stay straight;
        // at 0.33 s the depth is half, 0.2%.
        const double vibratoDepth = std::clamp((t - 0.18) / 0.3, 0.0, 1.0) * 0.004;
        const double pitch = hz * (1.0 + vibratoDepth * std::sin(kTwoPi * 5.2 * t));
        const double wave = 0.8 * triangle.Next(pitch) + 0.2 * square.Next(pitch);
        out[i] = tone.Process(static_cast<float>(wave * envelope.At(t, gate) * velocity));
    }
    EndRamp(out, 0.004);
    return out;
}

Signal Instruments::Pad(double hz, double gate, double velocity) {
    const Envelope envelope(0.35, 0.6, 0.8, 0.7);
    // Uneven detuning gives two beat rates against the centre saw, about 2.6 and 2.9 Hz for a 440
    // Hz note. The start phases of 0, 0.31 and 0.62 keep the saws from opening in step.
    const double detunes[] = {-0.006, 0.0, 0.0065};
    std::vector<Oscillator> saws;
    for (int k = 0; k < 3; ++k) saws.emplace_back(Waveform::Saw, 0.31 * k);
    Biquad tone(FilterType::LowPass, 1400.0, 0.6);
    Signal out(SamplesFor(envelope.Length(gate)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double wave = 0.0;
        for (int k = 0; k < 3; ++k) wave += saws[k].Next(hz * (1.0 + detunes[k]));
        out[i] = tone.Process(static_cast<float>(wave / 3.0 * envelope.At(t, gate) * velocity));
    }
    EndRamp(out, 0.005);
    return out;
}

Signal Instruments::Kick(double velocity) {
    Signal out(SamplesFor(0.32));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double hz = 48.0 + 110.0 * Decay(t, 0.03);
        // The pitch drops from 158 towards 48 Hz, so phase is summed step by step; multiplying a
        // changing hz by t would bend the pitch wrongly.
        phase += hz / kSampleRate;
        const double body = std::sin(kTwoPi * phase) * Decay(t, 0.12);
        const double click = 0.25 * std::sin(kTwoPi * 1800.0 * t) * Decay(t, 0.002);
        out[i] = static_cast<float>((body + click) * velocity);
    }
    FadeEdges(out, 0.0004, 0.02);
    return out;
}

Signal Instruments::Snare(double velocity, std::uint32_t seed) {
    Signal out(SamplesFor(0.22));
    Noise noise(seed);
    Biquad band(FilterType::BandPass, 2400.0, 0.8);
    Biquad air(FilterType::HighPass, 900.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double tone = 0.5 * std::sin(kTwoPi * 185.0 * t) * Decay(t, 0.04);
        // Both filters keep history, so each takes one sample per step. The high-pass thins the
        // noise below 900 Hz, leaving that range to the 185 Hz tone.
        const double rattle = air.Process(band.Process(noise.Next())) * 1.6 * Decay(t, 0.06);
        out[i] = static_cast<float>((tone + rattle) * velocity);
    }
    FadeEdges(out, 0.0004, 0.02);
    return out;
}

Signal Instruments::HiHat(double velocity, bool open, std::uint32_t seed) {
    const double ring = open ? 0.12 : 0.022;
    Signal out(SamplesFor(ring * 5.0));
    Noise noise(seed);
    Biquad high(FilterType::HighPass, 7000.0, 0.9);
    Biquad sheen(FilterType::BandPass, 10000.0, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // One draw feeds both filters, so they colour the same noise; a second draw would make the
        // layers unrelated.
        const float white = noise.Next();
        const double metal = high.Process(white) + 0.6 * sheen.Process(white);
        out[i] = static_cast<float>(metal * Decay(t, ring) * velocity);
    }
    FadeEdges(out, 0.0003, 0.01);
    return out;
}

Signal Instruments::Shaker(double velocity, std::uint32_t seed) {
    Signal out(SamplesFor(0.09));
    Noise noise(seed);
    Biquad band(FilterType::BandPass, 6500.0, 1.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Rises for 12 ms, then decays; the max holds Decay at 1 during the rise.
        const double shape = std::min(1.0, t / 0.012) * Decay(std::max(0.0, t - 0.012), 0.02);
        out[i] = static_cast<float>(band.Process(noise.Next()) * 2.0 * shape * velocity);
    }
    FadeEdges(out, 0.0, 0.01);
    return out;
}

Signal Instruments::Rim(double velocity) {
    Signal out(SamplesFor(0.08));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The higher partial dies in about half the time of the lower, so the hit opens sharp and
        // ends duller.
        const double wood = std::sin(kTwoPi * 1700.0 * t) * Decay(t, 0.01) +
                            0.5 * std::sin(kTwoPi * 820.0 * t) * Decay(t, 0.018);
        out[i] = static_cast<float>(wood * velocity);
    }
    FadeEdges(out, 0.0003, 0.01);
    return out;
}

Signal Instruments::Chirp(Waveform waveform, double startHz, double endHz, double seconds, double attack,
                          double decay) {
    Oscillator oscillator(waveform);
    Signal out(SamplesFor(seconds));
    const double ratio = endHz / startHz;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double progress = t / seconds;
        // Equal times cover equal musical intervals: 400 to 1600 Hz passes 800 at the halfway
        // point. Both ends must be above zero.
        const double hz = startHz * std::pow(ratio, progress);
        // Decay runs from the first sample, so a long attack lowers the peak; NoiseSweep starts it
        // after the attack instead.
        const double level = std::min(1.0, attack > 0 ? t / attack : 1.0) * Decay(t, decay);
        out[i] = static_cast<float>(oscillator.Next(hz) * level);
    }
    FadeEdges(out, 0.0005, std::min(0.01, seconds * 0.2));
    return out;
}

Signal Instruments::NoiseSweep(FilterType type, double startCutoff, double endCutoff, double q,
                               double seconds, double attack, double decay, std::uint32_t seed) {
    Noise noise(seed);
    Biquad filter(type, startCutoff, q);
    Signal out(SamplesFor(seconds));
    const double ratio = endCutoff / startCutoff;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // SetCutoff leaves the filter's past samples alone, so the sweep moves on without
        // restarting. The cutoff glides by ratio as in Chirp, so startCutoff must not be zero.
        filter.SetCutoff(startCutoff * std::pow(ratio, t / seconds));
        const double level =
            std::min(1.0, attack > 0 ? t / attack : 1.0) * Decay(std::max(0.0, t - attack), decay);
        out[i] = static_cast<float>(filter.Process(noise.Next()) * level);
    }
    FadeEdges(out, 0.0005, std::min(0.01, seconds * 0.2));
    return out;
}

}  // namespace soundgen
