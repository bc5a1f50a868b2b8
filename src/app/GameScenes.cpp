#include "app/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "shell/BootScene.h"
#include "shell/LoadScene.h"

void RegisterGameScenes(eng::SceneManager& scenes) {
    scenes.Register("Boot", 0, BootScene::Build);
    scenes.Register("Load", 1, LoadScene::Build);
}
