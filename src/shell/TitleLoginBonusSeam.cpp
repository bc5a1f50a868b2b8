/*
 * Watches canOpen each frame; told_ limits the log to one line per component.
 */
#include "shell/TitleLoginBonusSeam.h"

#include "engine/core/Log.h"

void TitleLoginBonusSeam::Update() {
    if (!canOpen || told_) return;
    told_ = true;
    eng::Log::Info("LoginBonusManager.canOpen: no login bonus to open");
}
