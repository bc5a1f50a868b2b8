#pragma once

struct LaunchOptions;

namespace eng {
class SceneManager;
}

// Registers every scene of the game with its build index and builder.
void RegisterGameScenes(eng::SceneManager& scenes);

// The developer's launch options for play: --stage N opens that stage's Game scene straight after
// the start-up scenes, --debug turns on the developer build, --autoplay the automatic play; a
// headless run ends a few frames after the stage ends.
void ApplyGameOptions(const LaunchOptions& options, eng::SceneManager& scenes);
