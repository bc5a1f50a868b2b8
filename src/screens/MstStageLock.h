#pragma once

// One stage lock: the locked stage and what opens it (a total of stars, or diamonds). Its id is what
// the save data keeps once it is open.
struct MstStageLock {
    int id = 0;
    int stageId = 0;
    int needStar = 0;
    int needDiamond = 0;
};
