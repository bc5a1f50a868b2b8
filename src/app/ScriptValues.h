#pragma once

#include <vector>

#include "engine/core/NamedValues.h"

namespace eng {
class SceneManager;
}

// What a script can read besides what the screens publish: the scene on show and the player's stored
// progress and settings (lives, diamonds, item stocks, stars, language, sound), under "scene" and
// "save.*", and on the board where a player taps to erase a pair ("game.freePair.first" and ".second",
// "X Y" on the screen; "game.losingPair.first" and ".second" for a pair whose erase leaves the board
// unwinnable). They live as long as the script.
class ScriptValues {
  public:
    explicit ScriptValues(eng::SceneManager& scenes);

  private:
    std::vector<eng::NamedValueScope> values_;
};
