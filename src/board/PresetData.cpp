#include "board/PresetData.h"

#include "engine/core/Log.h"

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
    std::vector<MstStage> list;
    for (const std::string& text : SmallPreset()) {
        if (text.empty()) continue;
        std::string error;
        std::optional<MstStage> stage = MstStage::TryParse(text, &error);
        if (stage) {
            list.push_back(std::move(*stage));
        } else {
            eng::Log::Error("Error: テンプレートを読み込めません: " + error);
        }
    }
    return list;
}
