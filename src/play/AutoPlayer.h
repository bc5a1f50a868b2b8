#pragma once

#include "engine/core/Routine.h"

class GameController;

// The developer's automatic play: it replays the search's recorded solution, and plays on greedily
// when the board no longer fits it, reading past tutorial pages and giving up a failed stage in a
// run that must end by itself.
class AutoPlayer {
  public:
    explicit AutoPlayer(GameController& game) : game(game) {}

    bool debugClear = false;
    bool debugClearProhibit = false;
    int debugClearTurn = 0;

    // Plays one pair each frame while the stage runs.
    eng::Routine DebugClear();

  private:
    GameController& game;

    bool DebugClearStep();
    bool GreedyStep();
};
