/*
 * Renders each track to a mono bus of exactly one loop, then pans it into the stereo mix and adds
 * its share to a common reverb send. Notes that ring past the end are folded back by Wrap, while
 * the reverb tail is carried over by running the room twice. The loop length comes from
 * LoopSamples throughout, which keeps the buffers aligned.
 */
#include "Sequencer.h"

#include <cmath>
#include <numbers>

#include "Reverb.h"

namespace soundgen {

Sequencer::Sequencer(double beatsPerMinute, int bars, int beatsPerBar)
    : beatsPerMinute_(beatsPerMinute), bars_(bars), beatsPerBar_(beatsPerBar) {}

// The reference points into tracks_, so use it before the next AddTrack, which may move the
// elements.
Track& Sequencer::AddTrack(std::string name, Voice voice, float gain, float pan, float reverbSend) {
    Track track;
    track.name = std::move(name);
    track.voice = std::move(voice);
    track.gain = gain;
    track.pan = pan;
    track.reverbSend = reverbSend;
    tracks_.push_back(std::move(track));
    return tracks_.back();
}

std::size_t Sequencer::LoopSamples() const {
    return SamplesFor(LoopBeats() * SecondsPerBeat());
}

Signal Sequencer::RenderTrack(const Track& track) const {
    Signal bus(LoopSamples(), 0.0f);
    std::uint32_t seed = 1;
    for (const NoteEvent& note : track.notes) {
        const double gate = note.beats * SecondsPerBeat() * track.legato;
        // The counter restarts for each track and the odd multiplier keeps the products distinct,
        // so notes get different seeds that repeat on every render.
        const Signal sound = track.voice(note.midi, gate, note.velocity, seed++ * 2654435761u);
        MixInto(bus, sound, SamplesFor(note.beat * SecondsPerBeat()), track.gain);
    }
    Wrap(bus);
    return bus;
}

// With a loop of 100 samples, sample 250 is added to sample 50. Writes stay below the loop length
// and reads start at it, so nothing is folded twice.
void Sequencer::Wrap(Signal& signal) const {
    const std::size_t loop = LoopSamples();
    for (std::size_t i = loop; i < signal.size(); ++i) signal[i % loop] += signal[i];
    signal.resize(loop, 0.0f);
}

std::vector<Signal> Sequencer::RenderLoop(double roomSize, double roomDamping) const {
    const std::size_t loop = LoopSamples();
    std::vector<Signal> stereo(2, Signal(loop, 0.0f));
    Signal send(loop, 0.0f);
    for (const Track& track : tracks_) {
        const Signal dry = RenderTrack(track);
        // Equal-power panning, unity in the centre.
        const double angle = (track.pan + 1.0) * std::numbers::pi / 4.0;
        // Hard left gives 1.414 on the left and 0 on the right.
        const auto left = static_cast<float>(std::cos(angle) * std::numbers::sqrt2);
        const auto right = static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
        for (std::size_t i = 0; i < loop; ++i) {
            stereo[0][i] += dry[i] * left;
            stereo[1][i] += dry[i] * right;
            send[i] += dry[i] * track.reverbSend;
        }
    }
    // The room runs over the loop twice; the second pass already holds the tail of the loop's end.
    Reverb room(roomSize, roomDamping);
    float wetLeft = 0.0f;
    float wetRight = 0.0f;
    // The output of this pass is dropped; it only fills the delay lines.
    for (float sample : send) room.Process(sample, wetLeft, wetRight);
    for (std::size_t i = 0; i < loop; ++i) {
        room.Process(send[i], wetLeft, wetRight);
        stereo[0][i] += wetLeft;
        stereo[1][i] += wetRight;
    }
    return stereo;
}

}  // namespace soundgen
