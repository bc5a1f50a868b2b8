#include "app/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

void RegisterGameScenes(eng::SceneManager& scenes) {
    scenes.Register("Boot", 0, [] {});
    scenes.Register("Load", 1, [] {});
}
