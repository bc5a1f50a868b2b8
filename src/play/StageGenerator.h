#pragma once

#include <string>

#include "board/MstStage.h"

// Writes edited stages into a developer stage file in the stage list format.
class StageGenerator {
  public:
    // The text last written by Generate.
    static inline std::string SaveStageDataString;

    // The stage as one entry of a stage file: quoted pieces joined with "+" over several lines.
    static std::string EntryText(const MstStage& ms);
    // Appends the stage to the file at path, separated from the entries already there so the file
    // reads back with one more entry and no empty one. Returns "保存完了", or an error text
    // starting with "Error:" when the file cannot be written.
    static std::string Generate(const MstStage& ms, const std::string& path);
};
