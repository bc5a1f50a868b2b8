#include "play/DeveloperStageFiles.h"

#include <fstream>
#include <sstream>

#include "board/PresetData.h"
#include "board/StageData.h"
#include "board/StageListText.h"

namespace {

std::string ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

DeveloperStageFiles::DeveloperStageFiles(std::filesystem::path dataFolder)
    : folder(std::move(dataFolder) / "Resources" / "Stage") {}

std::filesystem::path DeveloperStageFiles::StagePath() const {
    return folder / "StageData.txt";
}
std::filesystem::path DeveloperStageFiles::PresetPath() const {
    return folder / "PresetData.txt";
}
std::filesystem::path DeveloperStageFiles::RelevancePath() const {
    return folder / "Relevance.txt";
}

std::vector<DeveloperStageFiles::Message> DeveloperStageFiles::ReadAll() const {
    std::vector<Message> messages;
    std::string stageText = ReadTextFile(StagePath());
    if (stageText.empty()) {
        messages.push_back({"FAILED Stage Load: " + StagePath().string(), true});
    } else {
        StageData::Replace(StageListText::Split(stageText));
        messages.push_back({"SUCCESS Stage Load: " + StagePath().string(), false});
    }
    std::string presetText = ReadTextFile(PresetPath());
    if (presetText.empty()) {
        messages.push_back({"FAILED Preset Load: " + PresetPath().string(), true});
    } else {
        PresetData::Replace(StageListText::Split(presetText));
        messages.push_back({"SUCCESS Preset Load: " + PresetPath().string(), false});
    }
    return messages;
}
