#pragma once

#include <vector>

#include "screens/MstStageLock.h"

// The built-in master tables of the stage select: the stage locks.
class MstData {
  public:
    static const std::vector<MstStageLock>& StageLockList();
    // The lock on a stage, or null when the stage has none.
    static const MstStageLock* GetMstStageLock(int stageId);
    // True when the stage has a lock the player has not opened.
    static bool IsStageLocked(int stageId);
};
