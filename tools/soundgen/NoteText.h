#pragma once

#include <string_view>
#include <vector>

namespace soundgen {

// One note of a track: when it starts and how long it lasts, in beats, its MIDI pitch and loudness.
struct NoteEvent {
    double beat = 0.0;
    double beats = 1.0;
    int midi = 60;
    double velocity = 1.0;
};

// Reads the small text notation the music is written in. Tokens are separated by spaces:
// "C5:1" (note name with octave, then length in beats), "F#4:0.5", "Bb3:2", "-:1" (a rest),
// "C4+E4+G4:4" (a chord), and "|" marks a bar line; every bar must add up to `beatsPerBar`.
class NoteText {
  public:
    // MIDI number of a note name such as "C4" (60), "F#5" or "Bb3"; throws std::invalid_argument.
    static int MidiOf(std::string_view name);
    // Throws std::invalid_argument naming the bad token or the bar that does not add up.
    static std::vector<NoteEvent> Parse(std::string_view text, double startBeat, double velocity,
                                        double beatsPerBar = 4.0);
    // Total length in beats of a parsed line (end of its last note or rest).
    static double LengthInBeats(std::string_view text);
};

}  // namespace soundgen
