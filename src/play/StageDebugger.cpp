/*
 * Gathers a stage's deals in memory and touches the file once, on the eleventh call, which appends
 * the block and resets the record even if writing failed.
 */
#include "play/StageDebugger.h"

#include <fstream>

#include "engine/core/Log.h"

bool StageDebugger::RecordDeal(int stageNumber, int thinkCount, const std::string& path) {
    ++count;
    if (count == 1) text += "ステージ:" + std::to_string(stageNumber) + "\n";
    if (count < dealsPerStage) {
        text += std::to_string(thinkCount) + "\n";
        return true;
    }
    text += "\n";
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
    if (!out) eng::Log::Error("Relevance file could not be written: " + path);
    text.clear();
    count = 0;
    return false;
}
