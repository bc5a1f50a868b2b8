#pragma once

#include <string_view>
#include <vector>

#include "NoteText.h"

namespace soundgen {

// One chord of a progression: its root and the intervals above it, where it starts and how long it lasts.
struct Chord {
    int root = 48;  // MIDI, in the octave of C3
    std::vector<int> intervals;
    double beat = 0.0;
    double beats = 4.0;

    // The chord's tones upwards: index 0 is the root, then the other intervals, then the same an octave
    // higher, each shifted by whole octaves.
    int Tone(int index, int octaveShift = 0) const;
};

// A chord progression written as "F:4 Dm:4 Bb:2 C7:2" (root, optional "m" and/or "7", length in beats),
// and the accompaniment parts made from it.
class Progression {
  public:
    static std::vector<Chord> Parse(std::string_view text);

    // One note per step of `steps` (chord-tone indices, -1 a rest), each `stepBeats` long, repeating
    // through every chord.
    static std::vector<NoteEvent> Broken(const std::vector<Chord>& chords, const std::vector<int>& steps,
                                         double stepBeats, int octaveShift, double velocity);
    // The whole chord struck at each of `beatsInChord` (offsets from its start) for `length` beats.
    static std::vector<NoteEvent> Struck(const std::vector<Chord>& chords,
                                         const std::vector<double>& beatsInChord, double length,
                                         int octaveShift, double velocity);
    // The chord held for its whole length.
    static std::vector<NoteEvent> Held(const std::vector<Chord>& chords, int octaveShift, double velocity);
};

}  // namespace soundgen
