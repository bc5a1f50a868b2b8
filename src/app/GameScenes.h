#pragma once

namespace eng {
class SceneManager;
}

// Registers every scene of the game with its build index and builder.
void RegisterGameScenes(eng::SceneManager& scenes);
