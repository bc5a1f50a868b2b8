#include "app/GameScenes.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

void RegisterGameScenes(eng::SceneManager& scenes) {
    scenes.Register("Boot", 0, [] {});
    scenes.Register("Load", 1, [] {});
}

void StartGame(eng::SceneManager& scenes) {
    eng::Application::SetTargetFrameRate(30);
    if (scenes.activeSceneIndex() != 0) scenes.LoadScene(0);
    scenes.LoadScene(1);
}
