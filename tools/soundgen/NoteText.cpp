/*
 * Parses the note notation into timed events, in one pass over tokens split at white space. A
 * running beat position gives each note its start, and bar lines add no time but check the count
 * since the previous one. Malformed input raises an exception at once, so a caller gets either the
 * complete list or nothing. The length and pitch readers also serve the chord parser.
 */
#include "NoteText.h"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace soundgen {
namespace {

std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        if (end > at) tokens.push_back(text.substr(at, end - at));
        at = end;
    }
    return tokens;
}

double BeatsOf(std::string_view token) {
    const std::size_t colon = token.find(':');
    if (colon == std::string_view::npos)
        throw std::invalid_argument("note without a length: " + std::string(token));
    const std::string length(token.substr(colon + 1));
    std::size_t used = 0;
    double beats = 0.0;
    try {
        beats = std::stod(length, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Both tests are needed. The first rejects trailing text, as in "1x"; an empty length passes
    // it with 0 equal to 0 and is caught by the second, which also rejects zero, negative values
    // and NaN.
    if (used != length.size() || !(beats > 0.0))
        throw std::invalid_argument("bad length in " + std::string(token));
    return beats;
}

}  // namespace

int NoteText::MidiOf(std::string_view name) {
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) throw std::invalid_argument("bad note name: " + std::string(name));
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') throw std::invalid_argument("bad note name: " + std::string(name));
    // Counted in semitones above C, because octave numbers change at C. "Bb3" gives 11 - 1 = 10,
    // then (3 + 1) * 12 + 10 = 58. An accidental may cross the octave: "Cb4" is 59, the same as
    // "B3".
    int semitone = kSteps[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#')
        semitone += 1, ++at;
    else if (name[at] == 'b')
        semitone -= 1, ++at;
    const std::string octave(name.substr(at));
    // The octave is a single digit, so negative octaves and those above 9 are rejected.
    if (octave.empty() || octave.size() > 1 || !std::isdigit(static_cast<unsigned char>(octave[0])))
        throw std::invalid_argument("bad note name: " + std::string(name));
    return (octave[0] - '0' + 1) * 12 + semitone;
}

std::vector<NoteEvent> NoteText::Parse(std::string_view text, double startBeat, double velocity,
                                       double beatsPerBar) {
    std::vector<NoteEvent> notes;
    double beat = startBeat;
    double barStart = startBeat;
    int bar = 1;
    for (std::string_view token : Tokens(text)) {
        if (token == "|") {
            // The tolerance absorbs rounding in summed lengths. Only a bar line triggers the
            // check, so a last bar without a closing "|" goes unchecked.
            if (std::fabs(beat - barStart - beatsPerBar) > 1e-6)
                throw std::invalid_argument("bar " + std::to_string(bar) + " holds " +
                                            std::to_string(beat - barStart) + " beats");
            barStart = beat;
            ++bar;
            continue;
        }
        const double beats = BeatsOf(token);
        const std::string_view pitches = token.substr(0, token.find(':'));
        if (pitches != "-") {
            std::size_t at = 0;
            // The test includes the end position so that a trailing "+" or an empty pitch yields
            // an empty name, which MidiOf rejects. "C4+E4" is cut at 0 and 3, and 6 ends the loop.
            while (at <= pitches.size()) {
                const std::size_t plus = std::min(pitches.find('+', at), pitches.size());
                notes.push_back({beat, beats, MidiOf(pitches.substr(at, plus - at)), velocity});
                at = plus + 1;
            }
        }
        // Advances once per token, so the notes of a chord share one start and a rest still takes
        // up time.
        beat += beats;
    }
    return notes;
}

double NoteText::LengthInBeats(std::string_view text) {
    double beats = 0.0;
    for (std::string_view token : Tokens(text))
        if (token != "|") beats += BeatsOf(token);
    return beats;
}

}  // namespace soundgen
