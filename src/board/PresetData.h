#pragma once

#include <string>
#include <vector>

#include "board/MstStage.h"
#include "board/StageTable.h"

// The stage editor's layer templates: shapes for the generator, not playable stages.
class PresetData {
  public:
    static std::vector<std::string>& SmallPreset();
    static void Replace(std::vector<std::string> entries);
    // Every non-empty template parsed, in table order.
    static std::vector<MstStage> ReadAll();

    static StageTable& Table();
};
