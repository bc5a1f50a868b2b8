#pragma once

#include "board/HaiName.h"

// One entry still to be dealt: a face for a pair of tiles (in a shuffle, for one tile) and whether
// those tiles cover their face.
struct HaiInfo {
    HaiName haiName = HaiName::None;
    bool hideGimmick = false;

    HaiInfo() = default;
    HaiInfo(HaiName haiName, bool hideGimmick) : haiName(haiName), hideGimmick(hideGimmick) {}
};
