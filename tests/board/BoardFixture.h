#pragma once

#include <string>
#include <vector>

#include "board/MstStage.h"

// Small helpers to lay out test boards cell by cell.
namespace boardtest {

inline void PlaceTile(MstStage& stage, int dan, int z, int x,
                      SlotData::SlotType type = SlotData::SlotType::Main) {
    stage.SetCellType(dan, z, x, type);
    stage.SetCellType(dan, z, x + 1, SlotData::SlotType::Sub1);
    stage.SetCellType(dan, z + 1, x, SlotData::SlotType::Sub2);
    stage.SetCellType(dan, z + 1, x + 1, SlotData::SlotType::Sub3);
}

struct TilePlace {
    int dan;
    int z;
    int x;
    SlotData::SlotType type = SlotData::SlotType::Main;
};

inline MstStage StageWith(const std::vector<TilePlace>& places) {
    MstStage stage;
    for (const TilePlace& p : places) PlaceTile(stage, p.dan, p.z, p.x, p.type);
    return stage;
}

// One layer of 20 rows of 20 cells, each row given or filled with "0".
inline std::string LayerText(const std::vector<std::string>& rows = {}) {
    std::string text;
    for (int z = 0; z < 20; ++z) {
        if (z > 0) text += '.';
        text += z < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(z)] : std::string(20, '0');
    }
    return text;
}

}  // namespace boardtest
