#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/MstStage.h"
#include "board/StageTable.h"

// The built-in stage table: stage number N (the number the player sees) is entry N - 1.
class StageData {
  public:
    static constexpr int Version = 1;

    static std::vector<std::string>& Stage();
    static int STAGE_MAX();
    static void Replace(std::vector<std::string> entries);

    // Parses stage number N afresh; a number outside the table or a text that does not parse logs
    // an error and gives nothing.
    static std::optional<MstStage> Read(int stageNumber);
    // Every non-empty entry parsed, in table order (entries that do not parse are left out, with an
    // error in the log).
    static std::vector<MstStage> ReadAll();

    static StageTable& Table();
};
