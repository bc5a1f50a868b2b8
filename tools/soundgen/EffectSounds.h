#pragma once

#include "Signal.h"

namespace soundgen {

// Recipes for every effect and jingle of the game, one function per sound. Each returns the raw mono mix;
// the level is set afterwards by Mastering.
class EffectSounds {
  public:
    // Interface taps.
    static Signal ButtonTap();
    static Signal ButtonCancel();
    // Tiles.
    static Signal TileSelect();
    static Signal TileSet(int variant);
    static Signal PairErase();
    // Special tiles.
    static Signal CurtainFlip();
    static Signal BucketPenalty();
    static Signal DustRunner();
    static Signal DustPuff();
    // Items and the clock.
    static Signal HintStart();
    static Signal HintFound();
    static Signal ClockStop();
    static Signal Shuffle();
    static Signal CountdownBeep();
    static Signal TimeUpBeep();
    static Signal ContinueGranted();
    // Start, result and unlock.
    static Signal StageStart();
    static Signal ResultStar();
    static Signal SuccessJingle();
    static Signal FailedJingle();
    static Signal UnlockJingle();
};

}  // namespace soundgen
