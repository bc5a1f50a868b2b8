/*
 * Loads the stage table and the template table from text files into the game's shared tables, and
 * looks for the first stage entry that does not parse. ReadAll puts in the entries of each file
 * that has text and gathers the console messages. FirstBadEntry scans the raw text itself, because
 * it must know on which line an entry begins. The file checks read from disk on each call, so an
 * edit saved in between is seen.
 */
#include "play/DeveloperStageFiles.h"

#include <fstream>
#include <sstream>

#include "board/MstStage.h"
#include "board/PresetData.h"
#include "board/StageData.h"
#include "board/StageListText.h"

namespace {

// A file that cannot be opened gives an empty string, just as an empty file does, so callers test
// empty() for both. Binary mode may leave '\r' in the text, which FirstBadEntry skips.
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
        // The table has already been replaced here: a bad entry adds an error line to the console
        // but does not hold back the load.
        if (std::optional<std::string> bad = FirstBadEntry(stageText))
            messages.push_back({StagePath().string() + " " + *bad, true});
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

std::optional<std::string> DeveloperStageFiles::FirstBadEntry(const std::string& text) {
    int line = 1;
    int entryLine = 0;
    std::string entry;
    auto check = [&]() -> std::optional<std::string> {
        std::string error;
        // Empty entries pass, so a comma after the last entry is no error.
        if (!entry.empty() && !MstStage::TryParse(entry, &error))
            return std::to_string(entryLine) + "行目: " + error;
        entry.clear();
        entryLine = 0;
        return std::nullopt;
    };
    for (char c : text) {
        if (c == '\n') ++line;
        if (c == '"' || c == '+' || c == '\r' || c == '\n') continue;
        if (c == ',') {
            if (auto bad = check()) return bad;
            continue;
        }
        if (entryLine == 0) entryLine = line;
        entry += c;
    }
    // The last entry may have no comma after it, so it is checked here.
    return check();
}

std::optional<std::string> DeveloperStageFiles::StageFileError() const {
    std::string text = ReadTextFile(StagePath());
    if (std::optional<std::string> bad = FirstBadEntry(text))
        return StagePath().filename().string() + " " + *bad;
    return std::nullopt;
}
