/*
 * Looks up a stage's lock in a built-in table and asks the save data whether it is open.
 */
#include "screens/MstData.h"

#include "save/SaveData.h"

// The columns follow MstStageLock: {1, 25, 30, 15} is lock 1 on stage 25, for 30 stars or 15
// diamonds.
const std::vector<MstStageLock>& MstData::StageLockList() {
    static const std::vector<MstStageLock> list = {
        {1, 25, 30, 15},    {2, 35, 50, 15},    {3, 51, 85, 15},    {4, 70, 125, 15},  {5, 86, 160, 15},
        {6, 101, 200, 15},  {7, 126, 260, 15},  {8, 141, 310, 15},  {9, 161, 400, 15}, {10, 175, 465, 15},
        {11, 190, 530, 15}, {12, 195, 565, 15}, {13, 200, 595, 15},
    };
    return list;
}

const MstStageLock* MstData::GetMstStageLock(int stageId) {
    for (const MstStageLock& lock : StageLockList()) {
        if (lock.stageId == stageId) return &lock;
    }
    return nullptr;
}

bool MstData::IsStageLocked(int stageId) {
    const MstStageLock* lock = GetMstStageLock(stageId);
    // Asks by lock id, not stage id: stage 25 checks 1.
    return lock && !SaveData::CheckReleaseStage(lock->id);
}
