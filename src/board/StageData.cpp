/*
 * Serves the built-in stages from one StageTable, created on first use and shared by all the calls
 * here. Read() parses a single entry on each call, while ReadAll() leaves the loop to the table.
 */
#include "board/StageData.h"

#include "engine/core/Log.h"

StageTable& StageData::Table() {
    static StageTable table("Stage/StageData");
    return table;
}

std::vector<std::string>& StageData::Stage() {
    return Table().Entries();
}

// Counts empty entries too, so ReadAll() can return fewer stages than this.
int StageData::STAGE_MAX() {
    return static_cast<int>(Stage().size());
}

void StageData::Replace(std::vector<std::string> entries) {
    Table().Replace(std::move(entries));
}

std::optional<MstStage> StageData::Read(int stageNumber) {
    const std::vector<std::string>& stages = Stage();
    // Must come before the indexing below: with 3 entries, 1 to 3 pass while 0 and 4 are refused.
    if (stageNumber < 1 || stageNumber > static_cast<int>(stages.size())) {
        eng::Log::Error("Error: ステージ番号が範囲外です: " + std::to_string(stageNumber) + " (1-" +
                        std::to_string(stages.size()) + ")");
        return std::nullopt;
    }
    std::string error;
    std::optional<MstStage> stage = MstStage::TryParse(stages[static_cast<size_t>(stageNumber - 1)], &error);
    if (!stage)
        eng::Log::Error("Error: ステージ" + std::to_string(stageNumber) + "を読み込めません: " + error);
    return stage;
}

std::vector<MstStage> StageData::ReadAll() {
    return Table().ParseAll("ステージ");
}
