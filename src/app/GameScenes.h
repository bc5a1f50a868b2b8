#pragma once

#include <string>

struct LaunchOptions;

namespace eng {
class SceneManager;
}

// Registers every scene of the game with its build index and builder.
void RegisterGameScenes(eng::SceneManager& scenes);

// The developer's launch options for play: --stage N opens that stage's Game scene straight after
// the start-up scenes, for a life as from the stage select (false with error set when none is left),
// --debug turns on the developer build, --autoplay the automatic play; a headless run with no script
// ends a few frames after the stage ends.
bool ApplyGameOptions(const LaunchOptions& options, eng::SceneManager& scenes, std::string& error);
