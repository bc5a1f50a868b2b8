// The synthesizer's building blocks: WAV encoding, the note notation, band-limited oscillators, the loop
// wrap of the sequencer, and reproducible output.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "NoteText.h"
#include "Oscillator.h"
#include "Progression.h"
#include "Sequencer.h"
#include "SoundCatalog.h"
#include "WavFile.h"

using namespace soundgen;

namespace {

// Amplitude of one frequency in a signal (a single-bin DFT), relative to a full-scale sine.
double AmplitudeAt(const Signal& signal, double hz) {
    // Correlates the signal with a cosine and a sine at hz, so the phase of the tone does not
    // affect the result.
    double re = 0.0;
    double im = 0.0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double angle = 2.0 * std::numbers::pi * hz * i / kSampleRate;
        re += signal[i] * std::cos(angle);
        im += signal[i] * std::sin(angle);
    }
    // A sine multiplied by itself averages 1/2, so doubling the mean gives back its amplitude. The
    // signal should hold whole cycles of the tones involved, or they leak into each other's
    // result, and it must not be empty because its size is the divisor.
    return 2.0 * std::hypot(re, im) / signal.size();
}

// Reads a little-endian 32-bit field, the byte order of RIFF; at + 3 must lie inside the vector.
// The top byte is widened to unsigned before the shift so that 0x80 and above do not land in the
// sign bit of an int.
std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

TEST(WavFileTest, EncodesAStereoHeaderAndReadsTheSamplesBack) {
    const std::vector<Signal> channels = {{0.0f, 0.5f, -1.0f, 2.0f}, {0.25f, -0.25f, 1.0f, -2.0f}};
    const std::vector<std::uint8_t> bytes = WavFile::Encode(channels);
    // 44 header bytes, then 4 frames of 2 channels of 2 bytes: 60 bytes, so the RIFF size below is
    // 52.
    ASSERT_EQ(bytes.size(), 44u + 4 * 2 * 2);
    EXPECT_EQ(U32At(bytes, 4), bytes.size() - 8);  // RIFF size
    EXPECT_EQ(U32At(bytes, 24), 44100u);           // sample rate
    EXPECT_EQ(U32At(bytes, 28), 44100u * 4);       // byte rate
    EXPECT_EQ(U32At(bytes, 40), 16u);              // data size

    const WavContents back = WavFile::Decode(bytes);
    ASSERT_EQ(back.channels.size(), 2u);
    // Samples beyond full scale are clamped, not wrapped: 2 and -2 come back as 1 and -1. The
    // tolerance is one 16-bit step.
    const std::vector<Signal> clamped = {{0.0f, 0.5f, -1.0f, 1.0f}, {0.25f, -0.25f, 1.0f, -1.0f}};
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(back.channels[c][i], clamped[c][i], 1.0 / 32767) << c << "," << i;
}

TEST(WavFileTest, RejectsFilesItCannotRead) {
    std::vector<std::uint8_t> good = WavFile::Encode({{0.1f, 0.2f, 0.3f}});
    std::vector<std::uint8_t> notRiff = good;
    notRiff[0] = 'X';
    std::vector<std::uint8_t> eightBit = good;
    // Offset 34 holds the low byte of the bits per sample.
    eightBit[34] = 8;
    // The cut falls inside the data size field, which takes offsets 40 to 43.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 42);
    // Three mono samples take 6 data bytes, while a low size byte of 0xff claims 255.
    std::vector<std::uint8_t> shortChunk = good;
    shortChunk[40] = 0xff;  // data size larger than the file
    for (const auto& bytes : {notRiff, eightBit, truncated, shortChunk, std::vector<std::uint8_t>{}})
        EXPECT_THROW(WavFile::Decode(bytes), std::runtime_error);
    EXPECT_THROW(WavFile::Read("/nonexistent/clip.wav"), std::runtime_error);
    // Unequal channel lengths are a caller's mistake, hence a different exception type than for
    // unreadable bytes.
    EXPECT_THROW(WavFile::Encode({{0.0f}, {0.0f, 0.0f}}), std::invalid_argument);
}

TEST(NoteTextTest, NamesNotesByMidiNumber) {
    // The number is 12 * (octave + 1) plus the semitones above C: Bb3 is 48 + 10 = 58, B0 is 12 +
    // 11 = 23.
    const std::pair<const char*, int> cases[] = {
        {"C4", 60}, {"A4", 69}, {"C#5", 73}, {"Bb3", 58}, {"B0", 23}};
    for (const auto& [name, midi] : cases) EXPECT_EQ(NoteText::MidiOf(name), midi) << name;
    for (const char* bad : {"H4", "C", "C#", "Cx4", "C44", ""})
        EXPECT_THROW(NoteText::MidiOf(bad), std::invalid_argument) << bad;
}

TEST(NoteTextTest, ParsesNotesRestsAndChordsAndChecksBars) {
    // Parsing starts at beat 8 with velocity 0.5. The rest yields no event but moves time on, so
    // the chord falls on 8 + 1 + 1 = 10 and its two notes share that beat; the next bar begins at
    // 12.
    const std::vector<NoteEvent> notes = NoteText::Parse("C4:1 -:1 E4+G4:2 | A4:4 |", 8.0, 0.5);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_DOUBLE_EQ(notes[0].beat, 8.0);
    EXPECT_DOUBLE_EQ(notes[1].beat, 10.0);
    EXPECT_DOUBLE_EQ(notes[2].beat, 10.0);
    EXPECT_EQ(notes[2].midi, 67);
    EXPECT_DOUBLE_EQ(notes[3].beat, 12.0);
    EXPECT_DOUBLE_EQ(notes[3].beats, 4.0);
    EXPECT_DOUBLE_EQ(notes[3].velocity, 0.5);
    // In order: a bar of three beats, a missing length, a length that is no number, a zero length
    // and a negative one.
    for (const char* bad : {"C4:1 D4:1 E4:1 |", "C4", "C4:x", "C4:0", "C4:-1"})
        EXPECT_THROW(NoteText::Parse(bad, 0, 1), std::invalid_argument) << bad;
}

TEST(ProgressionTest, BuildsChordTonesAndBrokenChords) {
    const std::vector<Chord> chords = Progression::Parse("C:2 Am:2 G7:4");
    ASSERT_EQ(chords.size(), 3u);
    EXPECT_EQ(chords[1].Tone(1), 48 + 9 + 3);  // A minor's third is C
    EXPECT_EQ(chords[2].Tone(3), 55 + 10);     // G7's seventh is F
    EXPECT_EQ(chords[0].Tone(3, 1), 72);       // one octave up past the fifth, plus an octave
    EXPECT_DOUBLE_EQ(chords[2].beat, 4.0);
    // One step is one beat, and the pattern starts afresh on each chord. C and Am play steps 0 and
    // -1, one note each; G7 plays 0, -1, 2, 0, three notes. Without the restart, Am would begin on
    // step 2 and give two notes.
    const std::vector<NoteEvent> broken = Progression::Broken(chords, {0, -1, 2}, 1.0, 0, 1.0);
    ASSERT_EQ(broken.size(), 1u + 1u + 3u);  // 2 steps, 2 steps, 4 steps; rests skipped
    EXPECT_EQ(broken[1].midi, 57);
    EXPECT_THROW(Progression::Parse("Cmaj9:4"), std::invalid_argument);
}

TEST(OscillatorTest, BandLimitedSquareKeepsAliasesFarBelowTheTone) {
    // A 5 kHz square's 7th harmonic (35 kHz) folds back to 9.1 kHz; a naive square leaves it at 1/7.
    Oscillator square(Waveform::Square);
    // Half a second holds 2500 cycles of 5000 Hz and 4550 of 9100 Hz, so neither measurement picks
    // up the other tone.
    Signal tone(kSampleRate / 2);
    for (float& sample : tone) sample = square.Next(5000.0);
    const double fundamental = AmplitudeAt(tone, 5000.0);
    const double alias = AmplitudeAt(tone, 44100.0 - 35000.0);
    // An ideal square from -1 to 1 has a fundamental of 4/pi, about 1.27, which is why it may
    // exceed 1.
    EXPECT_GT(fundamental, 1.0);
    EXPECT_LT(alias, fundamental / 30.0);
}

TEST(SequencerTest, NotesRingingPastTheEndWrapToTheStart) {
    Sequencer song(120.0, 1);  // one bar of 2 s
    // The instrument returns a constant 0.5 that rings one second past its gate, so a single
    // sample tells whether the note sounds there.
    Track& track = song.AddTrack(
        "tone", [](int, double gate, double, std::uint32_t) { return Signal(SamplesFor(gate + 1.0), 0.5f); },
        1.0f, 0.0f, 0.0f);
    // With legato 1 the gate is the full beat, 0.5 s, which makes the signal 1.5 s long.
    track.legato = 1.0;
    track.notes.push_back({3.0, 1.0, 60, 1.0});  // starts at 1.5 s, lasts 1.5 s
    const std::vector<Signal> loop = song.RenderLoop(0.5, 0.5);
    ASSERT_EQ(loop.size(), 2u);
    ASSERT_EQ(loop[0].size(), song.LoopSamples());
    // The note runs from 1.5 s to 3.0 s in a 2 s loop, so its last second lands on 0 to 1.0 s: 0.5
    // s sounds, 1.2 s is silent, 1.8 s sounds again.
    EXPECT_NEAR(loop[0][SamplesFor(0.5)], 0.5f, 1e-6);  // the wrapped part
    EXPECT_NEAR(loop[0][SamplesFor(1.2)], 0.0f, 1e-6);  // silence between
    EXPECT_NEAR(loop[0][SamplesFor(1.8)], 0.5f, 1e-6);  // the note itself
}

TEST(SoundCatalogTest, RendersTheSameSamplesEveryTimeAndRefusesUnknownNames) {
    // Compares two renders sample for sample without a tolerance, so any state carried over from
    // the first render would show up as a difference.
    for (const char* name : {"SE_itemshuffle", "SE_gimmickdust", "BGM_title"})
        EXPECT_EQ(SoundCatalog::Render(name), SoundCatalog::Render(name)) << name;
    EXPECT_THROW(SoundCatalog::Render("SE_nothing"), std::invalid_argument);
}

}  // namespace
