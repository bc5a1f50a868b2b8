#pragma once

#include <string>

namespace eng {
class Object;
}
class LoadingPanel;

// The load scene (build index 1, "Load"): in the stored language, with the loading overlay up, it logs
// the player in and backs up the progress (LoadManager), then opens the title.
class LoadScene {
  public:
    // The scene opened once the player is logged in instead of the title; empty: the title.
    static void SetNextScene(std::string sceneName);
    static const std::string& NextScene();

    static void Build();
    // The waiting overlay with its error dialog under a canvas; other scenes that talk to the server
    // show the same one.
    static LoadingPanel* BuildLoadingPanel(eng::Object* canvas);
};
