/*
 * Builds each sound by layering short synthesized voices into one Signal, placed by start time and
 * weighted by gain. Many recipes then cut the mix to a set length and fade its end, since bells
 * and pads ring longer than the effect should. Where a room or echo follows, it runs last and
 * lengthens the signal, so its tail rings on past the faded mix. The functions share no state, and
 * noise layers take seeds written into the recipes, with offsets inside loops to vary the grain
 * from hit to hit.
 */
#include "EffectSounds.h"

#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Echo.h"
#include "Instruments.h"
#include "Noise.h"
#include "NoteText.h"
#include "Reverb.h"

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Hz(const char* note) {
    return MidiToHz(NoteText::MidiOf(note));
}

// Adds a small room: the dry signal plus `wet` of the reverb, with room for the tail to ring out.
Signal WithRoom(const Signal& dry, float wet, double roomSize, double tailSeconds) {
    Signal out = dry;
    // The added zeros give the reverb somewhere to write; the loop feeds it silence there, so the
    // result lasts as long as dry plus tail.
    out.resize(dry.size() + SamplesFor(tailSeconds), 0.0f);
    Reverb room(roomSize, 0.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float left = 0.0f;
        float right = 0.0f;
        room.Process(i < dry.size() ? dry[i] : 0.0f, left, right);
        out[i] += wet * 0.5f * (left + right);
    }
    return out;
}

Signal WithEcho(const Signal& dry, double delay, double feedback, double tailSeconds) {
    Signal out = dry;
    out.resize(dry.size() + SamplesFor(tailSeconds), 0.0f);
    Echo echo(delay, feedback, 0.35);
    // Echo returns the input plus its repeats, so this overwrites rather than adds. The first
    // repeat comes back at full level; with feedback 0.3 and the damping of 0.35, an impulse's
    // second repeat opens at 0.65 * 0.3 = 0.195.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = echo.Process(out[i]);
    return out;
}

Signal LowPassed(Signal signal, double cutoff) {
    Biquad filter(FilterType::LowPass, cutoff);
    for (float& sample : signal) sample = filter.Process(sample);
    return signal;
}

// A soft glittery layer: high-passed noise whose grains flicker on and off.
Signal Sparkle(double seconds, double decay, std::uint32_t seed) {
    Signal out =
        Instruments::NoiseSweep(FilterType::HighPass, 7000.0, 9000.0, 0.8, seconds, 0.01, decay, seed);
    // Seeded one apart from the noise layer so the flicker does not follow the same sequence.
    Noise flicker(seed + 1);
    const std::size_t grain = SamplesFor(0.012);
    float level = 1.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // A new level is drawn every 12 ms and held until the next grain; the floor of 0.25 keeps
        // a grain from going silent.
        if (i % grain == 0) level = 0.25f + 0.75f * std::fabs(flicker.Next());
        out[i] *= level;
    }
    return out;
}

// A held sine beep with a touch of its octave, shaped by attack and release ramps.
Signal Beep(double hz, double hold, double release) {
    Signal out(SamplesFor(hold + release));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double attack = std::min(1.0, t / 0.004);
        // The release still stands at about 3.6% when the signal ends (exp(-1 / 0.3)), which the
        // 10 ms fade takes out.
        const double fade = t < hold ? 1.0 : std::exp(-(t - hold) / (release * 0.3));
        const double wave = std::sin(kTwoPi * hz * t) + 0.18 * std::sin(kTwoPi * hz * 2.0 * t) +
                            0.06 * std::sin(kTwoPi * hz * 3.0 * t);
        out[i] = static_cast<float>(wave * attack * fade);
    }
    FadeEdges(out, 0.0, 0.01);
    return out;
}

// A metallic clang: FM with an inharmonic ratio and a bright strike that dies down fast.
Signal Clang(double hz, double seconds, double decay) {
    Signal out(SamplesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The modulation index falls from 4.6 towards 0.6, so the strike is bright and the ring
        // plainer. The ratios 1.414 and 2.71 are not whole numbers, which keeps the partials off
        // the harmonic series.
        const double index = 4.0 * std::exp(-t / 0.08) + 0.6;
        const double modulator = std::sin(kTwoPi * hz * 1.414 * t);
        const double wave =
            std::sin(kTwoPi * hz * t + index * modulator) + 0.4 * std::sin(kTwoPi * hz * 2.71 * t);
        out[i] = static_cast<float>(wave * std::exp(-t / decay));
    }
    FadeEdges(out, 0.0005, 0.02);
    return out;
}

}  // namespace

Signal EffectSounds::ButtonTap() {
    Signal out = Instruments::Chirp(Waveform::Sine, 820.0, 1350.0, 0.07, 0.002, 0.022);
    // Runs an octave above the sine at both ends: 1640 to 2700 Hz against 820 to 1350.
    MixInto(out, Instruments::Chirp(Waveform::Triangle, 1640.0, 2700.0, 0.05, 0.001, 0.01), 0, 0.18f);
    MixInto(out, Instruments::NoiseSweep(FilterType::BandPass, 3000, 3000, 2.0, 0.01, 0.0, 0.002, 3), 0,
            0.2f);
    return out;
}

Signal EffectSounds::ButtonCancel() {
    Signal out = Instruments::Chirp(Waveform::Sine, 700.0, 560.0, 0.07, 0.002, 0.03);
    // Starts 5 ms before the first 70 ms chirp ends, so the two falls join without a gap. The
    // triangle below spans them an octave lower, from half of 700 to half of 520.
    MixIntoAt(out, Instruments::Chirp(Waveform::Sine, 520.0, 390.0, 0.11, 0.002, 0.04), 0.065);
    Signal body = Instruments::Chirp(Waveform::Triangle, 350.0, 260.0, 0.17, 0.002, 0.05);
    MixInto(out, body, 0, 0.25f);
    return out;
}

Signal EffectSounds::TileSelect() {
    Signal out = Instruments::Marimba(Hz("C6"), 0.05, 1.0);
    // A Marimba voice lasts at least 0.6 s (shortest ring 0.12, times 5), so this cut lands while
    // the note still sounds and needs the 30 ms fade below.
    out.resize(SamplesFor(0.16));
    MixInto(out, Instruments::Chirp(Waveform::Sine, 460.0, 380.0, 0.06, 0.001, 0.018), 0, 0.6f);
    MixInto(out, Instruments::NoiseSweep(FilterType::BandPass, 2600, 2000, 1.5, 0.02, 0.0, 0.004, 5), 0,
            0.5f);
    FadeEdges(out, 0.0, 0.03);
    return out;
}

Signal EffectSounds::TileSet(int variant) {
    // Zero gives the higher click, any other value the lower one. The second layer sits at 0.41 of
    // the pitch, 963.5 Hz for 2350.
    const double pitch = variant == 0 ? 2350.0 : 2050.0;
    Signal out = Instruments::Chirp(Waveform::Sine, pitch, pitch * 0.94, 0.07, 0.0005, 0.011);
    MixInto(out, Instruments::Chirp(Waveform::Sine, pitch * 0.41, pitch * 0.39, 0.07, 0.0005, 0.016), 0,
            0.5f);
    MixInto(out,
            Instruments::NoiseSweep(FilterType::BandPass, 3400, 3000, 2.5, 0.02, 0.0, 0.004, 20 + variant), 0,
            0.8f);
    return out;
}

Signal EffectSounds::PairErase() {
    Signal out = Instruments::Bell(Hz("E6"), 0.0, 0.8);
    MixIntoAt(out, Instruments::Bell(Hz("B6"), 0.0, 0.9), 0.055);
    MixInto(out, Instruments::Chirp(Waveform::Sine, 600.0, 1500.0, 0.09, 0.002, 0.03), 0, 0.5f);
    MixIntoAt(out, Sparkle(0.35, 0.1, 41), 0.03, 0.35f);
    // Each bell rings for 1.4 s, so the mix is cut and faded before the room adds its 0.25 s,
    // giving 0.75 s in all.
    out.resize(SamplesFor(0.5));
    FadeEdges(out, 0.0, 0.12);
    return WithRoom(out, 0.18f, 0.4, 0.25);
}

Signal EffectSounds::CurtainFlip() {
    Signal out = Instruments::NoiseSweep(FilterType::BandPass, 700.0, 3800.0, 1.3, 0.26, 0.05, 0.07, 31);
    Signal tone = Instruments::Chirp(Waveform::Triangle, Hz("E5"), Hz("A5"), 0.22, 0.02, 0.08);
    MixIntoAt(out, tone, 0.03, 0.35f);
    MixInto(out, Instruments::Marimba(Hz("A5"), 0.05, 0.5), 0, 0.5f);
    out.resize(SamplesFor(0.32));
    FadeEdges(out, 0.0, 0.05);
    return out;
}

Signal EffectSounds::BucketPenalty() {
    Signal out = Clang(240.0, 0.45, 0.14);
    MixInto(out, Instruments::Kick(0.8), 0, 0.6f);
    Signal fall = Instruments::Chirp(Waveform::Triangle, Hz("E5"), Hz("E4"), 0.38, 0.01, 0.2);
    // The falling octave enters when the clang, with its time constant of 0.14 s, is down to about
    // 37%.
    MixIntoAt(out, LowPassed(fall, 2500.0), 0.14, 0.45f);
    out.resize(SamplesFor(0.6));
    FadeEdges(out, 0.0, 0.08);
    return WithRoom(out, 0.12f, 0.3, 0.2);
}

Signal EffectSounds::DustRunner() {
    Signal out = Instruments::NoiseSweep(FilterType::BandPass, 350.0, 2600.0, 1.1, 0.5, 0.3, 0.2, 51);
    // Overlaps the opening sweep by 50 ms, from 0.45 to 0.5 s, and closes from the same 2600 Hz,
    // so the noise carries over the turn.
    MixIntoAt(out, Instruments::NoiseSweep(FilterType::BandPass, 2600.0, 500.0, 1.1, 0.55, 0.0, 0.14, 52),
              0.45);
    Noise jitter(53);
    for (int step = 0; step < 9; ++step) {
        // Steps fall 95 ms apart and move by at most 10 ms either way, so they stay in order. The
        // last starts near 0.84 s and is over before the noise ends at 1.0 s.
        const double at = 0.08 + step * 0.095 + jitter.Range(-0.01f, 0.01f);
        Signal foot = Instruments::Chirp(Waveform::Sine, 190.0, 120.0, 0.05, 0.001, 0.014);
        MixInto(foot,
                Instruments::NoiseSweep(FilterType::LowPass, 900, 500, 0.8, 0.03, 0.0, 0.008, 60 + step), 0,
                0.6f);
        MixIntoAt(out, foot, at, 0.55f);
    }
    FadeEdges(out, 0.0, 0.1);
    return out;
}

Signal EffectSounds::DustPuff() {
    Signal out = Instruments::NoiseSweep(FilterType::LowPass, 3200.0, 260.0, 0.9, 0.4, 0.006, 0.09, 71);
    MixInto(out, Instruments::Chirp(Waveform::Sine, 130.0, 60.0, 0.16, 0.002, 0.05), 0, 0.7f);
    return WithRoom(out, 0.15f, 0.3, 0.12);
}

Signal EffectSounds::HintStart() {
    // Starts empty, so the recipe depends on the mixing calls to lengthen it.
    Signal out;
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    // Velocity climbs from 0.6 to 0.9, which makes the later bells brighter as well as louder,
    // because Bell feeds it into the FM index.
    for (int k = 0; k < 4; ++k)
        MixIntoAt(out, Instruments::Bell(Hz(notes[k]), 0.0, 0.6 + 0.1 * k), 0.065 * k);
    MixInto(out, Sparkle(0.6, 0.25, 81), 0, 0.3f);
    out.resize(SamplesFor(0.7));
    FadeEdges(out, 0.0, 0.2);
    return WithEcho(out, 0.13, 0.3, 0.3);
}

Signal EffectSounds::HintFound() {
    Signal out = Instruments::Bell(Hz("G6"), 0.0, 0.8);
    MixIntoAt(out, Instruments::Bell(Hz("C7"), 0.0, 1.0), 0.1);
    // Each marimba doubles its bell an octave lower at the same start time, giving it a firmer
    // attack.
    MixIntoAt(out, Instruments::Marimba(Hz("G5"), 0.05, 0.6), 0.0, 0.5f);
    MixIntoAt(out, Instruments::Marimba(Hz("C6"), 0.05, 0.6), 0.1, 0.5f);
    MixIntoAt(out, Sparkle(0.4, 0.15, 91), 0.1, 0.3f);
    out.resize(SamplesFor(0.6));
    FadeEdges(out, 0.0, 0.2);
    return WithRoom(out, 0.2f, 0.5, 0.2);
}

Signal EffectSounds::ClockStop() {
    Signal out = Instruments::Rim(0.9);
    MixIntoAt(out, Instruments::Chirp(Waveform::Sine, 1250.0, 1200.0, 0.05, 0.0005, 0.012), 0.0, 0.5f);
    Signal tock = Instruments::Chirp(Waveform::Sine, 820.0, 800.0, 0.06, 0.0005, 0.014);
    // Tick, tock and chord start 0.14 s apart, so the chord comes in where the next tick would be
    // due.
    MixIntoAt(out, tock, 0.14, 0.9f);
    // The clock freezes: a cold, high chord that glides down a little and hangs.
    Signal ice = Instruments::Bell(Hz("A6"), 0.0, 0.7);
    MixInto(ice, Instruments::Bell(Hz("E7"), 0.0, 0.5), 0);
    MixInto(ice, Instruments::Chirp(Waveform::Sine, 2400.0, 1800.0, 0.5, 0.05, 0.25), 0, 0.25f);
    MixIntoAt(out, ice, 0.28, 0.8f);
    out.resize(SamplesFor(0.95));
    FadeEdges(out, 0.0, 0.25);
    return WithRoom(out, 0.22f, 0.6, 0.25);
}

Signal EffectSounds::Shuffle() {
    Signal out = Instruments::NoiseSweep(FilterType::BandPass, 900.0, 2200.0, 0.9, 0.7, 0.15, 0.3, 101);
    Scale(out, 0.35f);
    Noise random(102);
    // The draws from random must keep their order (time, pitch, gain); one more or one fewer
    // changes the clacks that follow.
    for (int k = 0; k < 22; ++k) {
        // Slots are 27 ms apart and the jitter spans 24 ms, so clacks bunch up but keep their
        // order. The earliest can start at 0.02 - 0.012 = 0.008 s, so the time stays positive.
        // Dividing by 22 instead of 22.0 would give zero for every k.
        const double at = 0.02 + 0.6 * (k / 22.0) + random.Range(-0.012f, 0.012f);
        const double pitch = random.Range(1800.0f, 3300.0f);
        Signal clack = Instruments::Chirp(Waveform::Sine, pitch, pitch * 0.95, 0.04, 0.0005, 0.008);
        MixInto(clack,
                Instruments::NoiseSweep(FilterType::BandPass, pitch * 1.4, pitch * 1.3, 2.0, 0.02, 0.0, 0.003,
                                        110 + k),
                0, 0.7f);
        // Half a sine over the run: the gain before its random share is about 0.40 for the first
        // and last clack and nearly 1.0 in the middle.
        const double swell = std::sin(std::numbers::pi * (k + 0.5) / 22.0);
        MixIntoAt(out, clack, at, static_cast<float>(0.35 + 0.65 * swell) * random.Range(0.6f, 1.0f));
    }
    FadeEdges(out, 0.0, 0.1);
    return out;
}

Signal EffectSounds::CountdownBeep() {
    return Beep(Hz("E6"), 0.09, 0.06);
}

Signal EffectSounds::TimeUpBeep() {
    Signal out = Beep(Hz("A5"), 0.42, 0.25);
    MixInto(out, Beep(Hz("E6"), 0.42, 0.25), 0, 0.6f);
    return out;
}

Signal EffectSounds::ContinueGranted() {
    // The time constant of 0.4 s outlasts the chirp, so the rise is still at about 47% when the
    // chord takes over at 0.3 s.
    Signal out = Instruments::Chirp(Waveform::Sine, 380.0, 1560.0, 0.32, 0.03, 0.4);
    MixInto(out, Instruments::Chirp(Waveform::Triangle, 760.0, 3120.0, 0.32, 0.03, 0.4), 0, 0.12f);
    Signal chord;
    for (const char* note : {"C6", "E6", "G6"}) MixInto(chord, Instruments::Bell(Hz(note), 0.0, 0.7), 0);
    MixInto(chord, Instruments::ElectricPiano(Hz("C5"), 0.4, 0.7), 0, 0.8f);
    MixIntoAt(out, chord, 0.3, 0.7f);
    MixIntoAt(out, Sparkle(0.5, 0.2, 121), 0.3, 0.3f);
    out.resize(SamplesFor(1.05));
    FadeEdges(out, 0.0, 0.3);
    return WithEcho(out, 0.15, 0.25, 0.25);
}

Signal EffectSounds::StageStart() {
    Signal out;
    // A pickup note sounds for 0.19 s (gate 0.07 plus Lead's release of 0.12), so it rings into
    // the next one 0.1 s later. The held chord, bells and kick then land together at 0.2 s.
    MixIntoAt(out, Instruments::Lead(Hz("G5"), 0.07, 0.8), 0.0);
    MixIntoAt(out, Instruments::Lead(Hz("C6"), 0.07, 0.85), 0.1);
    for (const char* note : {"E6", "G6"}) MixIntoAt(out, Instruments::Lead(Hz(note), 0.35, 0.8), 0.2);
    for (const char* note : {"C6", "E6", "G6"}) MixIntoAt(out, Instruments::Bell(Hz(note), 0.0, 0.5), 0.2);
    MixIntoAt(out, Instruments::Snare(0.6, 131), 0.0, 0.4f);
    MixIntoAt(out, Instruments::Snare(0.6, 132), 0.1, 0.4f);
    MixIntoAt(out, Instruments::Snare(0.9, 133), 0.2, 0.5f);
    MixIntoAt(out, Instruments::Kick(1.0), 0.2, 0.6f);
    MixIntoAt(out, Instruments::HiHat(0.8, true, 134), 0.2, 0.5f);
    out.resize(SamplesFor(0.95));
    FadeEdges(out, 0.0, 0.3);
    return WithRoom(out, 0.16f, 0.45, 0.2);
}

Signal EffectSounds::ResultStar() {
    Signal out = Instruments::Chirp(Waveform::Sine, 650.0, 1300.0, 0.06, 0.002, 0.03);
    MixIntoAt(out, Instruments::Bell(Hz("A6"), 0.0, 1.0), 0.03);
    MixIntoAt(out, Instruments::Bell(Hz("E7"), 0.0, 0.5), 0.07);
    MixIntoAt(out, Sparkle(0.5, 0.18, 141), 0.03, 0.35f);
    out.resize(SamplesFor(0.7));
    FadeEdges(out, 0.0, 0.25);
    return WithEcho(out, 0.11, 0.25, 0.2);
}

Signal EffectSounds::SuccessJingle() {
    // Start times are counted in steps of 0.13 s: the run on steps 0 to 2, G6 held from 3, E6 on 6
    // and the finale on 7, at 0.91 s.
    const double step = 0.13;
    Signal out;
    const char* run[] = {"G5", "C6", "E6"};
    for (int k = 0; k < 3; ++k) {
        MixIntoAt(out, Instruments::Lead(Hz(run[k]), step * 0.8, 0.85), k * step);
        MixIntoAt(out, Instruments::Snare(0.5, 151 + k), k * step, 0.3f);
    }
    MixIntoAt(out, Instruments::Lead(Hz("G6"), step * 2.6, 0.9), 3 * step);
    MixIntoAt(out, Instruments::Lead(Hz("E6"), step * 0.8, 0.8), 6 * step);
    const double finale = 7 * step;
    MixIntoAt(out, Instruments::Lead(Hz("G6"), 1.0, 0.9), finale);
    for (const char* note : {"C6", "E6", "G6", "C7"})
        MixIntoAt(out, Instruments::Bell(Hz(note), 0.0, 0.55), finale);
    // Pads enter 0.1 s early because their attack takes 0.35 s; started on the beat they would
    // trail further behind the bells.
    for (const char* note : {"C4", "E4", "G4", "C5"})
        MixIntoAt(out, Instruments::Pad(Hz(note), 1.1, 0.6), finale - 0.1, 0.5f);
    MixIntoAt(out, Instruments::ElectricPiano(Hz("C5"), 1.0, 0.7), finale, 0.6f);
    MixIntoAt(out, Instruments::Bass(Hz("C3"), 1.1, 0.9), finale, 0.8f);
    MixIntoAt(out, Instruments::Bass(Hz("G2"), step * 3, 0.8), 3 * step, 0.6f);
    MixIntoAt(out, Instruments::Kick(1.0), finale, 0.7f);
    MixIntoAt(out, Instruments::HiHat(0.9, true, 159), finale, 0.6f);
    MixIntoAt(out, Sparkle(1.0, 0.4, 160), finale, 0.25f);
    out.resize(SamplesFor(2.6));
    FadeEdges(out, 0.0, 0.6);
    return WithRoom(out, 0.2f, 0.55, 0.3);
}

Signal EffectSounds::FailedJingle() {
    const double step = 0.32;
    Signal out;
    const char* fall[] = {"G5", "F#5", "F5"};
    for (int k = 0; k < 3; ++k) MixIntoAt(out, Instruments::Lead(Hz(fall[k]), step * 0.75, 0.75), k * step);
    const double last = 3 * step;
    // The last note sags and wobbles.
    Signal sag = Instruments::Lead(Hz("E5"), 0.75, 0.75);
    // The chirp slides from E5 to D5 under a lead that stays around E5, and the widening gap
    // between them is heard as beating.
    Signal slide = Instruments::Chirp(Waveform::Triangle, Hz("E5"), Hz("D5"), 0.85, 0.02, 0.45);
    MixInto(sag, slide, 0, 0.3f);
    MixIntoAt(out, sag, last);
    // The second chord lowers E4 to Eb4, so the harmony turns from major to minor when the last
    // note falls at 0.96 s.
    const char* chords[][3] = {{"C4", "E4", "G4"}, {"C4", "Eb4", "G4"}};
    for (const char* note : chords[0])
        MixIntoAt(out, Instruments::ElectricPiano(Hz(note), step * 2.6, 0.5), 0.0, 0.5f);
    for (const char* note : chords[1])
        MixIntoAt(out, Instruments::ElectricPiano(Hz(note), 0.9, 0.5), last, 0.5f);
    // The gate closes 50 ms before G2 enters, so with Bass's short release the two low notes
    // barely overlap.
    MixIntoAt(out, Instruments::Bass(Hz("C3"), last - 0.05, 0.7), 0.0, 0.6f);
    MixIntoAt(out, Instruments::Bass(Hz("G2"), 0.9, 0.7), last, 0.6f);
    out.resize(SamplesFor(2.1));
    FadeEdges(out, 0.0, 0.5);
    return WithRoom(out, 0.16f, 0.5, 0.3);
}

Signal EffectSounds::UnlockJingle() {
    Signal out;
    // The key goes in and turns: two small metal clicks and a heavier clunk.
    for (double at : {0.0, 0.16}) {
        // Both clicks ask for seed 171, so they sound like the same piece of metal moving twice.
        MixIntoAt(out, Instruments::NoiseSweep(FilterType::BandPass, 4200, 3800, 3.0, 0.03, 0.0, 0.004, 171),
                  at, 0.8f);
        MixIntoAt(out, Instruments::Chirp(Waveform::Sine, 3100.0, 2900.0, 0.04, 0.0005, 0.008), at, 0.4f);
    }
    MixIntoAt(out, Clang(520.0, 0.25, 0.05), 0.36, 0.4f);
    MixIntoAt(out, Instruments::Kick(0.7), 0.36, 0.6f);
    // Then the lock opens: a rising arpeggio over a warm chord.
    const char* notes[] = {"C6", "E6", "G6", "C7", "E7"};
    for (int k = 0; k < 5; ++k)
        MixIntoAt(out, Instruments::Bell(Hz(notes[k]), 0.0, 0.6 + 0.08 * k), 0.55 + 0.08 * k);
    // The pads start 50 ms ahead of the first bell, which gives their slow attack a lead.
    for (const char* note : {"C4", "G4", "E5"})
        MixIntoAt(out, Instruments::Pad(Hz(note), 0.9, 0.6), 0.5, 0.5f);
    MixIntoAt(out, Sparkle(0.9, 0.35, 180), 0.6, 0.25f);
    out.resize(SamplesFor(1.9));
    FadeEdges(out, 0.0, 0.5);
    return WithEcho(out, 0.14, 0.28, 0.2);
}

}  // namespace soundgen
