#pragma once

#include "board/SlotData.h"

// One tile of a layout being designed: its top-left cell and type.
struct TilePos {
    int dan = 0;
    int z = 0;
    int x = 0;
    SlotData::SlotType type = SlotData::SlotType::Main;
};
