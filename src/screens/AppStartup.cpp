/*
 * Sets the frame rate, loads scene 0 unless already active, then loads scene 1.
 */
#include "screens/AppStartup.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"

void AppStartup::Run(eng::SceneManager& scenes) {
    eng::Application::SetTargetFrameRate(30);
    if (scenes.activeSceneIndex() != 0) scenes.LoadScene(0);
    scenes.LoadScene(1);
}
