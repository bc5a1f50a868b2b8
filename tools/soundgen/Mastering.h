#pragma once

#include <vector>

#include "Signal.h"

namespace soundgen {

// What a sound is for; each kind has its own loudness so sounds of a kind sit at one level.
enum class SoundKind { Tap, Effect, Jingle, Music };

// The last stage of every sound: removes DC, brings it to its kind's loudness, keeps the peaks below
// full scale with a soft limiter, and smooths the ends (effects) or keeps the loop seamless (music).
class Mastering {
  public:
    // Short-term loudness (effects) or RMS (music) aimed at, in dBFS.
    static double TargetLoudnessDb(SoundKind kind);
    // No sample ever goes above this, in dBFS.
    static double CeilingDb();

    static void FinishEffect(Signal& signal, SoundKind kind);
    // Treats each channel as endlessly repeating, so filtering leaves no seam at the loop point.
    static void FinishLoop(std::vector<Signal>& channels);

  private:
    static void SoftLimit(Signal& signal);
};

}  // namespace soundgen
