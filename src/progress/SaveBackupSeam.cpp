/*
 * Passes the backup request straight on to SaveManager::Save, restore flag included.
 */
#include "progress/SaveBackupSeam.h"

#include "progress/SaveManager.h"

void SaveBackupSeam::Save(bool restore) {
    SaveManager::Save(restore);
}
