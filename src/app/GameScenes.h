#pragma once

namespace eng {
class SceneManager;
}

// Registers every scene of the game with its build index and builder.
void RegisterGameScenes(eng::SceneManager& scenes);
// The start-up hook: the frame rate target, then the boot scene and the load scene.
void StartGame(eng::SceneManager& scenes);
