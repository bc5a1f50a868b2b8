#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "NoteText.h"
#include "Signal.h"

namespace soundgen {

// Renders one note: its MIDI pitch, how long it is held in seconds, its velocity and a seed for any noise.
using Voice = std::function<Signal(int midi, double gateSeconds, double velocity, std::uint32_t seed)>;

// One part of a piece of music: a voice, its notes, and where it sits in the mix.
struct Track {
    std::string name;
    Voice voice;
    float gain = 1.0f;
    float pan = 0.0f;         // -1 left .. 1 right
    float reverbSend = 0.0f;  // share of the track fed to the room
    double legato = 0.9;      // share of each note's length that it is held
    std::vector<NoteEvent> notes;
};

// A tiny multitrack sequencer that renders a piece as a stereo loop of a whole number of bars. Notes and
// reverb that ring past the end are wrapped round to the start, so the loop repeats without a seam.
class Sequencer {
  public:
    Sequencer(double beatsPerMinute, int bars, int beatsPerBar = 4);

    Track& AddTrack(std::string name, Voice voice, float gain, float pan, float reverbSend);
    double SecondsPerBeat() const { return 60.0 / beatsPerMinute_; }
    double LoopBeats() const { return static_cast<double>(bars_) * beatsPerBar_; }
    std::size_t LoopSamples() const;

    // Left and right channels, each exactly LoopSamples() long.
    std::vector<Signal> RenderLoop(double roomSize, double roomDamping) const;

  private:
    Signal RenderTrack(const Track& track) const;
    void Wrap(Signal& signal) const;

    double beatsPerMinute_;
    int bars_;
    int beatsPerBar_;
    std::vector<Track> tracks_;
};

}  // namespace soundgen
