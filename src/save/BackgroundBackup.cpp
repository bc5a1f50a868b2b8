/*
 * Keeps a list of enabled instances and, when the app is paused, has each one ask SaveManager for
 * a backup.
 */
#include "save/BackgroundBackup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "save/SaveManager.h"

namespace {

std::vector<eng::Ref<BackgroundBackup>>& Live() {
    static std::vector<eng::Ref<BackgroundBackup>> live;
    return live;
}

}  // namespace

void BackgroundBackup::ApplicationPaused(bool pause) {
    // Iterates a copy, so a listener that enables or disables an instance during the call cannot
    // invalidate the loop.
    const std::vector<eng::Ref<BackgroundBackup>> listeners = Live();
    for (const eng::Ref<BackgroundBackup>& listener : listeners)
        if (listener) listener->OnApplicationPause(pause);
}

void BackgroundBackup::OnEnable() {
    Live().emplace_back(this);
}

void BackgroundBackup::OnDisable() {
    // Sweeps out empty refs along with this instance.
    auto& live = Live();
    live.erase(std::remove_if(live.begin(), live.end(),
                              [this](const eng::Ref<BackgroundBackup>& ref) { return !ref || ref == this; }),
               live.end());
}

void BackgroundBackup::OnApplicationPause(bool pause) {
    if (pause) SaveManager::Save(false);
}
