/*
 * Remembers the manager that woke last and keeps its whole tree, from the root object down, across
 * scene loads.
 */
#include "shell/MainManager.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace {

eng::Ref<MainManager>& Current() {
    static eng::Ref<MainManager> current;
    return current;
}

}  // namespace

MainManager* MainManager::Instance() {
    return Current().Get();
}

void MainManager::Awake() {
    Current() = this;
    eng::Object::DontDestroyOnLoad(object()->root());
}
