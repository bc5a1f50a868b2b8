#pragma once

#include <string>
#include <vector>

#include "board/MstStage.h"

// The figures the built-in stage table and the editor's templates must meet; each check returns
// the problems it found, one line each (none when all is well).
class StageFigures {
  public:
    static std::vector<std::string> CheckStages(const std::vector<std::string>& entries);
    static std::vector<std::string> CheckPresets(const std::vector<std::string>& entries);

    struct Counts {
        int tiles = 0;
        int layers = 0;
        int hidden = 0;
        int timeTiles = 0;
        int dustTiles = 0;
    };
    static Counts CountsOf(const MstStage& stage);
    // Whole per cent of the limit, as the table's ranges are stated.
    static int PercentOf(int part, int whole);
};
