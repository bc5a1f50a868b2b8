#pragma once

#include <string>

namespace SceneChangeEffect {
class FadeInOut;
}

// The scene switches the screens use, covered by the fade overlay. Each is dropped while the overlay
// is showing, so a second tap during a switch does nothing.
class SceneChange {
  public:
    // Shows a first scene under a fully covering overlay, then uncovers it.
    static void FadeIn(int buildIndex);
    static void FadeIn(const std::string& sceneName);
    static void FadeInAsync(int buildIndex);
    static void FadeInAsync(const std::string& sceneName);
    // Covers the screen and loads; the new scene uncovers itself.
    static void FadeOut(int buildIndex);
    static void FadeOut(const std::string& sceneName);
    static void FadeOutAsync(int buildIndex);
    static void FadeOutAsync(const std::string& sceneName);
    // Covers, loads and uncovers.
    static void FadeInOut(int buildIndex);
    static void FadeInOut(const std::string& sceneName);
    static void FadeInOutAsync(int buildIndex);
    static void FadeInOutAsync(const std::string& sceneName);

    static SceneChangeEffect::FadeInOut* CreateSceneChangeFadeInOut();
};
