#pragma once

namespace eng {
class SceneManager;
}

// The start-up hook, run once when the app starts: 30 frames a second, then the boot scene (index 0)
// and the load scene (index 1), in that order, even when the app was started from another scene.
class AppStartup {
  public:
    static void Run(eng::SceneManager& scenes);
};
