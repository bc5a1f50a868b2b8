#include "play/StageGenerator.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/StageListText.h"
#include "engine/core/Log.h"

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// True when the existing text ends inside an entry, so a separator must come before the next one.
bool EndsInsideEntry(const std::string& text) {
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        char c = *it;
        if (c == '"' || c == '+' || c == '\r' || c == '\n' || c == ' ' || c == '\t') continue;
        return c != ',';
    }
    return false;
}

}  // namespace

std::string StageGenerator::EntryText(const MstStage& ms) {
    return StageListText::FormatEntry(ms.ToStageText());
}

std::string StageGenerator::Generate(const MstStage& ms, const std::string& path) {
    std::string existing = ReadWhole(path);
    SaveStageDataString = (EndsInsideEntry(existing) ? ",\n\n" : "") + EntryText(ms) + "\n";
    // The whole file goes to a copy that replaces it in one step: a crash leaves the old file or
    // the new one, never a cut one.
    const std::filesystem::path target(path);
    const std::filesystem::path temporary = target.string() + ".tmp";
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << existing << SaveStageDataString;
        out.flush();
        if (!out) {
            eng::Log::Error("Stage file could not be written: " + temporary.string());
            std::filesystem::remove(temporary, error);
            return "Error: 保存失敗: " + path;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        eng::Log::Error("Stage file could not be replaced: " + path + ": " + error.message());
        std::filesystem::remove(temporary, error);
        return "Error: 保存失敗: " + path;
    }
    eng::Log::Info("作成完了");
    return "保存完了";
}
