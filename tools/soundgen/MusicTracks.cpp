/*
 * Turns note and chord strings into two multi-track loops. Melodies are parsed straight into note
 * events, while chord lines are parsed into chords and then spread into broken, struck or held
 * notes for the accompaniment. Each track pairs such notes with a voice, an adapter that turns a
 * MIDI number into a call to an instrument. The sequencer that owns the tracks then renders them
 * together. Chords, melody and drum bars are placed independently, so their lengths have to agree
 * with the bar count by hand.
 */
#include "MusicTracks.h"

#include <string_view>

#include "Instruments.h"
#include "Progression.h"
#include "Sequencer.h"

namespace soundgen {
namespace {

// These values travel in the MIDI field of a note event and only select a drum in DrumVoice. The
// enum is unscoped so that they convert to int without a cast.
enum Drum { KickDrum = 36, SnareDrum = 38, RimShot = 37, ClosedHat = 42, OpenHat = 46, ShakerHit = 70 };

// Has the same parameters as a pitched voice so that drums can share the track machinery. The gate
// is ignored: a hit rings for as long as its instrument makes it.
Signal DrumVoice(int midi, double, double velocity, std::uint32_t seed) {
    switch (midi) {
        case KickDrum:
            return Instruments::Kick(velocity);
        case SnareDrum:
            return Instruments::Snare(velocity, seed);
        case RimShot:
            return Instruments::Rim(velocity);
        case OpenHat:
            return Instruments::HiHat(velocity, true, seed);
        case ShakerHit:
            return Instruments::Shaker(velocity, seed);
        // Takes ClosedHat and also any number without a case of its own, so a new drum needs a
        // case here or it sounds as a closed hat.
        default:
            return Instruments::HiHat(velocity, false, seed);
    }
}

// Captures the function pointer by value, so the returned voice can outlive this call. The seed is
// dropped because these instruments take none.
Voice Pitched(Signal (*render)(double, double, double)) {
    return [render](int midi, double gate, double velocity, std::uint32_t) {
        return render(MidiToHz(midi), gate, velocity);
    };
}

// A default argument is not part of a function pointer's type, so an instrument with a seed
// parameter does not fit Pitched. The seed passed to the voice replaces the instrument's default.
Voice PitchedWithSeed(Signal (*render)(double, double, double, std::uint32_t)) {
    return [render](int midi, double gate, double velocity, std::uint32_t seed) {
        return render(MidiToHz(midi), gate, velocity, seed);
    };
}

// Hits of one drum from a step pattern of 16 sixteenths per bar: 'x' full, 'o' medium, '-' soft, '.' none.
void AddDrumBars(Track& track, Drum drum, std::string_view pattern, int fromBar, int toBar, double velocity) {
    // The range excludes toBar, so adjoining sections can share a bar number. Step 6 of bar 2
    // lands on beat 2 * 4 + 6 * 0.25 = 9.5.
    for (int bar = fromBar; bar < toBar; ++bar)
        for (std::size_t step = 0; step < pattern.size(); ++step) {
            const char mark = pattern[step];
            const double level = mark == 'x' ? 1.0 : mark == 'o' ? 0.62 : mark == '-' ? 0.38 : 0.0;
            if (level > 0) track.notes.push_back({bar * 4.0 + step * 0.25, 0.25, drum, level * velocity});
        }
}

void AddNotes(Track& track, const std::vector<NoteEvent>& notes, double shiftBeats = 0.0, int transpose = 0) {
    // Works on a copy of each note, so one parsed melody can feed several tracks.
    for (NoteEvent note : notes) {
        note.beat += shiftBeats;
        note.midi += transpose;
        track.notes.push_back(note);
    }
}

// Parsed chords start at beat 0, so a later section has to be moved to its place; the by-value
// parameter leaves the caller's list alone.
std::vector<Chord> Shifted(std::vector<Chord> chords, double beats) {
    for (Chord& chord : chords) chord.beat += beats;
    return chords;
}

// Title theme in F major at a relaxed walking pace: bell melody over a broken electric-piano chord,
// a warm pad, a round bass and soft percussion.
constexpr std::string_view kTitleChords =
    "F:4 Dm:4 Bb:4 C:4 F:4 Am:4 Bb:2 C:2 F:4 "
    "Bb:4 C:4 Am:4 Dm:4 Gm:4 C:4 Bb:2 C:2 C7:4";

// Sixteen bars of four beats, matching the 64 beats of the chord line above; a change to the
// length of one needs the same change in the other and in kBars.
constexpr std::string_view kTitleMelody =
    "A5:1 C6:1 A5:1 G5:0.5 F5:0.5 | A5:1.5 G5:0.5 F5:1 D5:1 | D5:0.5 F5:0.5 Bb5:1 A5:1 G5:1 | "
    "G5:1 E5:1 C5:2 | A5:1 C6:1 D6:1 C6:0.5 A5:0.5 | C6:1.5 A5:0.5 E5:1 A5:1 | "
    "Bb5:1 A5:0.5 G5:0.5 G5:1 E5:1 | F5:3 -:1 | "
    "D6:1 C6:0.5 Bb5:0.5 F5:1 D5:1 | E5:1 G5:1 C6:2 | C6:1 A5:0.5 C6:0.5 E6:1 C6:1 | "
    "D6:2 A5:1 F5:1 | G5:1 Bb5:1 D6:1 C6:0.5 Bb5:0.5 | A5:1 G5:1 E5:1 G5:1 | "
    "F5:1 G5:1 A5:1 Bb5:1 | C6:2 -:1 G5:1 |";

// Game theme in C major, brisker: a singing lead with a bell double, bouncing eighth-note bass,
// off-beat piano and a light beat; the third section drops the kick for four bars to give the ear a rest.
constexpr std::string_view kGameChordsA = "C:4 G:4 Am:4 F:4 C:4 G:4 F:4 G:4";
// Like section A, this lasts 32 beats, which is why Game places its sections at beats 0, 32 and
// 64.
constexpr std::string_view kGameChordsB = "F:4 G:4 Em:4 Am:4 Dm:4 G:4 C:4 G:4";

constexpr std::string_view kGameMelodyA =
    "E5:0.5 G5:0.5 -:0.5 G5:0.5 A5:0.5 G5:0.5 E5:1 | D5:0.5 G5:0.5 -:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 | "
    "C6:0.5 B5:0.5 A5:0.5 E5:0.5 -:0.5 E5:0.5 A5:0.5 B5:0.5 | C6:1.5 A5:0.5 F5:1 -:1 | "
    "E5:0.5 G5:0.5 -:0.5 C6:0.5 D6:0.5 C6:0.5 G5:1 | B5:0.5 D6:0.5 -:0.5 B5:0.5 G5:1 D5:1 | "
    "A5:0.5 C6:0.5 A5:0.5 F5:0.5 G5:1 A5:1 | G5:2 -:1 D5:0.5 F5:0.5 |";

constexpr std::string_view kGameMelodyB =
    "A5:1 C6:0.5 A5:0.5 -:0.5 F5:0.5 A5:1 | B5:1 D6:0.5 B5:0.5 -:0.5 G5:0.5 B5:1 | "
    "G5:0.5 B5:0.5 E6:1 D6:0.5 B5:0.5 G5:1 | A5:1.5 E5:0.5 A5:0.5 B5:0.5 C6:1 | "
    "D6:1 C6:0.5 A5:0.5 F5:1 A5:1 | G5:0.5 A5:0.5 B5:0.5 D6:0.5 -:0.5 D6:0.5 C6:0.5 B5:0.5 | "
    "C6:1 G5:0.5 E5:0.5 -:0.5 C6:0.5 E6:1 | D6:2 B5:1 G5:1 |";

}  // namespace

std::vector<Signal> MusicTracks::Title() {
    constexpr int kBars = 16;
    Sequencer song(88.0, kBars);
    const std::vector<Chord> chords = Progression::Parse(kTitleChords);
    const std::vector<NoteEvent> melody = NoteText::Parse(kTitleMelody, 0.0, 0.85);

    // Each track is filled completely before the next AddTrack call, so no track reference is used
    // across one; keep to that order when adding tracks.
    Track& bell = song.AddTrack("melody", Pitched(Instruments::Bell), 0.42f, 0.08f, 0.35f);
    AddNotes(bell, melody);
    Track& marimba = song.AddTrack("melody low", Pitched(Instruments::Marimba), 0.22f, -0.2f, 0.2f);
    // Beat 32 is the start of the ninth bar, so the lower octave joins for the second half only.
    for (const NoteEvent& note : melody)
        if (note.beat >= 32.0) marimba.notes.push_back({note.beat, note.beats, note.midi - 12, 0.8});

    Track& piano = song.AddTrack("broken chords", Pitched(Instruments::ElectricPiano), 0.2f, -0.35f, 0.3f);
    // Eight half-beat steps fill a four-beat chord; a two-beat chord plays just the first four.
    // For F the tones are 65, 72, 69, 72, 77, 72, 69, 72. Tone 3 is the root an octave up on a
    // triad, but the seventh on C7.
    AddNotes(piano, Progression::Broken(chords, {0, 2, 1, 2, 3, 2, 1, 2}, 0.5, 1, 0.7));
    piano.legato = 0.8;

    Track& pad = song.AddTrack("pad", Pitched(Instruments::Pad), 0.07f, 0.3f, 0.5f);
    AddNotes(pad, Progression::Held(chords, 1, 0.8));
    pad.legato = 0.97;

    Track& bass = song.AddTrack("bass", PitchedWithSeed(Instruments::Bass), 0.5f, 0.0f, 0.05f);
    // The -1 entries are rests. On a four-beat F this gives the root, 41, at beats 0 and 2 and the
    // fifth, 48, at beats 1.5 and 3.
    AddNotes(bass, Progression::Broken(chords, {0, -1, -1, 2, 0, -1, 2, -1}, 0.5, -1, 0.9));
    bass.legato = 1.6;

    Track& drums = song.AddTrack("drums", DrumVoice, 0.32f, 0.0f, 0.12f);
    AddDrumBars(drums, KickDrum, "x.......x.....-.", 0, kBars, 0.8);
    AddDrumBars(drums, RimShot, "....o.......o...", 0, kBars, 0.5);
    Track& shaker = song.AddTrack("shaker", DrumVoice, 0.16f, -0.45f, 0.1f);
    AddDrumBars(shaker, ShakerHit, "x.o.x.o.x.o.x.o-", 0, kBars, 0.8);

    return song.RenderLoop(0.6, 0.45);
}

std::vector<Signal> MusicTracks::Game() {
    constexpr int kBars = 24;
    Sequencer song(120.0, kBars);
    std::vector<Chord> chords = Progression::Parse(kGameChordsA);
    // Joins the sections as A, B, A, giving 96 beats for the 24 bars.
    for (const Chord& chord : Shifted(Progression::Parse(kGameChordsB), 32.0)) chords.push_back(chord);
    for (const Chord& chord : Shifted(Progression::Parse(kGameChordsA), 64.0)) chords.push_back(chord);
    const std::vector<NoteEvent> melodyA = NoteText::Parse(kGameMelodyA, 0.0, 0.85);
    const std::vector<NoteEvent> melodyB = NoteText::Parse(kGameMelodyB, 32.0, 0.85);
    const std::vector<NoteEvent> melodyA2 = NoteText::Parse(kGameMelodyA, 64.0, 0.8);

    Track& lead = song.AddTrack("lead", Pitched(Instruments::Lead), 0.36f, 0.05f, 0.2f);
    AddNotes(lead, melodyA);
    AddNotes(lead, melodyB);
    lead.legato = 0.82;
    Track& bell = song.AddTrack("lead sparkle", Pitched(Instruments::Bell), 0.14f, 0.25f, 0.3f);
    AddNotes(bell, melodyA);
    AddNotes(bell, melodyB);
    AddNotes(bell, melodyA2);
    Track& marimba = song.AddTrack("marimba", Pitched(Instruments::Marimba), 0.5f, -0.1f, 0.2f);
    // The lead has no notes in the third section; the marimba carries the tune there, with the
    // bell still doubling it.
    AddNotes(marimba, melodyA2);

    Track& piano = song.AddTrack("off-beat piano", Pitched(Instruments::ElectricPiano), 0.15f, -0.35f, 0.2f);
    AddNotes(piano, Progression::Struck(chords, {0.5, 1.5, 2.5, 3.5}, 0.3, 1, 0.6));
    piano.legato = 0.7;
    Track& pad = song.AddTrack("pad", Pitched(Instruments::Pad), 0.05f, 0.35f, 0.4f);
    AddNotes(pad, Progression::Held(chords, 1, 0.8));
    pad.legato = 0.97;

    Track& bass = song.AddTrack("bass", PitchedWithSeed(Instruments::Bass), 0.45f, 0.0f, 0.03f);
    // The chords here are all triads, so tone 3 is the root an octave higher: on C the line moves
    // between 36 and 48 and ends on the fifth, 43.
    AddNotes(bass, Progression::Broken(chords, {0, 0, 3, 0, 0, 0, 3, 2}, 0.5, -1, 0.85));
    bass.legato = 0.7;

    Track& drums = song.AddTrack("drums", DrumVoice, 0.34f, 0.0f, 0.08f);
    AddDrumBars(drums, KickDrum, "x.....x.x.......", 0, 16, 0.9);
    AddDrumBars(drums, KickDrum, "x.....x.x.......", 20, kBars, 0.9);
    AddDrumBars(drums, SnareDrum, "....x.......x...", 0, 16, 0.6);
    // The rim shot stands in for the snare in bars 16 to 19, on the same beats, while the kick
    // rests.
    AddDrumBars(drums, RimShot, "....o.......o...", 16, 20, 0.6);
    AddDrumBars(drums, SnareDrum, "....x.......x...", 20, kBars - 1, 0.6);
    // The last bar adds three more hits on its final sixteenths, a fill that leads back to the
    // loop's start.
    AddDrumBars(drums, SnareDrum, "....x.......x-ox", kBars - 1, kBars, 0.6);
    Track& hats = song.AddTrack("hats", DrumVoice, 0.13f, 0.3f, 0.05f);
    AddDrumBars(hats, ClosedHat, "o.x.o.x.o.x.o.x.", 0, kBars, 0.8);
    // Step 14 is beat 3.5 of every second bar, where the closed hat also has a full hit, so the
    // two sound together.
    for (int bar = 1; bar < kBars; bar += 2)
        AddDrumBars(hats, OpenHat, "..............o.", bar, bar + 1, 0.7);
    Track& shaker = song.AddTrack("shaker", DrumVoice, 0.1f, -0.4f, 0.05f);
    AddDrumBars(shaker, ShakerHit, "x-o-x-o-x-o-x-o-", 8, 16, 0.7);

    return song.RenderLoop(0.5, 0.5);
}

}  // namespace soundgen
