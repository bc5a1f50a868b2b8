#pragma once

#include "board/HaiName.h"
#include "board/SlotData.h"

// The rule-side state of one tile on the board: where its top-left cell is, its type and face, and
// the flags the free-tile and erase rules keep.
struct BoardTile {
    int pDan = 0;
    int pZ = 0;
    int pX = 0;
    SlotData::SlotType slotType = SlotData::SlotType::Main;
    HaiName haiName = HaiName::None;
    bool useFlg = false;         // free to be taken
    bool keepFlg = false;        // the current selection
    bool acticveFlg = true;      // on the board (false while erased)
    bool gameErased = false;     // erased by the player: never restored
    bool isHideGimmick = false;  // face covered until selected
};
