#include "progress/SaveBackupSeam.h"

#include "engine/core/Log.h"

void SaveBackupSeam::Save(bool restore) {
    eng::Log::Info(std::string("SaveManager.Save restore=") + (restore ? "true" : "false"));
}
