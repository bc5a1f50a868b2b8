#pragma once

#include <string>

// The load scene (build index 1, "Load"): it picks the stored language and shows the loading overlay
// while the game gets ready. A developer start can name a scene to go on to at once.
class LoadScene {
  public:
    // The scene opened right after loading ("Game" for a start straight into a stage); empty: stay.
    static void SetNextScene(std::string sceneName);
    static const std::string& NextScene();

    static void Build();
};
