/*
 * Reads chord symbols into roots and intervals, then lays them out as note events in three styles:
 * one tone at a time, repeated strikes, or a single sustained chord. Parsing places the chords end
 * to end from beat 0, and the layouts add their own offsets to those positions. All three get
 * their pitches from the same tone lookup, which continues into higher octaves once the chord's
 * tones run out.
 */
#include "Progression.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace soundgen {

// The root is not stored among the intervals, hence the extra one in the count. For a C triad with
// root 48, index 4 gives octave 1 and position 1, so 48 + 4 + 12 = 64. The index must not be
// negative; Broken skips its rests before calling.
int Chord::Tone(int index, int octaveShift) const {
    const int count = static_cast<int>(intervals.size()) + 1;
    const int octave = index / count;
    const int position = index % count;
    const int interval = position == 0 ? 0 : intervals[position - 1];
    return root + interval + 12 * (octave + octaveShift);
}

std::vector<Chord> Progression::Parse(std::string_view text) {
    std::vector<Chord> chords;
    double beat = 0.0;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        if (end == at) break;
        const std::string token(text.substr(at, end - at));
        at = end;
        if (token == "|") continue;
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos) throw std::invalid_argument("chord without a length: " + token);
        std::string name = token.substr(0, colon);
        // Wraps the length in a rest so that chords obey the same length rules as notes, errors
        // included.
        const double beats = NoteText::LengthInBeats("-:" + token.substr(colon + 1));
        // An accidental belongs to the root: "Bb" is the root Bb with an empty quality, while "Am"
        // splits into A and "m".
        std::size_t rootLength = (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) ? 2 : 1;
        Chord chord;
        chord.root = NoteText::MidiOf(name.substr(0, rootLength) + "3");
        const std::string quality = name.substr(rootLength);
        const bool minor = !quality.empty() && quality[0] == 'm';
        const bool seventh = !quality.empty() && quality.back() == '7';
        if (quality != "" && quality != "m" && quality != "7" && quality != "m7")
            throw std::invalid_argument("unknown chord: " + name);
        chord.intervals = {minor ? 3 : 4, 7};
        // Ten semitones above the root is a minor seventh, used for both "7" and "m7".
        if (seventh) chord.intervals.push_back(10);
        chord.beat = beat;
        chord.beats = beats;
        beat += beats;
        chords.push_back(chord);
    }
    return chords;
}

std::vector<NoteEvent> Progression::Broken(const std::vector<Chord>& chords, const std::vector<int>& steps,
                                           double stepBeats, int octaveShift, double velocity) {
    std::vector<NoteEvent> notes;
    for (const Chord& chord : chords) {
        int step = 0;
        // The small margin keeps rounding in the summed beats from adding a step at the chord's
        // end. The pattern restarts with each chord, and a rest still advances both counters, so
        // later tones keep their places. The pattern must not be empty and the step must be
        // positive.
        for (double beat = 0.0; beat < chord.beats - 1e-9; beat += stepBeats, ++step) {
            const int index = steps[step % steps.size()];
            if (index < 0) continue;
            notes.push_back({chord.beat + beat, stepBeats, chord.Tone(index, octaveShift), velocity});
        }
    }
    return notes;
}

std::vector<NoteEvent> Progression::Struck(const std::vector<Chord>& chords,
                                           const std::vector<double>& beatsInChord, double length,
                                           int octaveShift, double velocity) {
    std::vector<NoteEvent> notes;
    for (const Chord& chord : chords)
        for (double offset : beatsInChord) {
            // Leaves out strikes that would start after a short chord has ended, when the next one
            // may already sound. The note length itself is not cut to fit.
            if (offset >= chord.beats) continue;
            for (std::size_t k = 0; k <= chord.intervals.size(); ++k)
                notes.push_back(
                    {chord.beat + offset, length, chord.Tone(static_cast<int>(k), octaveShift), velocity});
        }
    return notes;
}

std::vector<NoteEvent> Progression::Held(const std::vector<Chord>& chords, int octaveShift, double velocity) {
    std::vector<NoteEvent> notes;
    for (const Chord& chord : chords)
        for (std::size_t k = 0; k <= chord.intervals.size(); ++k)
            notes.push_back(
                {chord.beat, chord.beats, chord.Tone(static_cast<int>(k), octaveShift), velocity});
    return notes;
}

}  // namespace soundgen
