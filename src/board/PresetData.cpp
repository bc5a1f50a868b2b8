/*
 * Forwards each call to one shared StageTable, built on first use, whose texts are loaded when the
 * entries are first needed.
 */
#include "board/PresetData.h"

StageTable& PresetData::Table() {
    static StageTable table("Stage/PresetData");
    return table;
}

std::vector<std::string>& PresetData::SmallPreset() {
    return Table().Entries();
}

void PresetData::Replace(std::vector<std::string> entries) {
    Table().Replace(std::move(entries));
}

std::vector<MstStage> PresetData::ReadAll() {
    return Table().ParseAll("テンプレート");
}
