#include "board/StageTable.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "board/StageListText.h"
#include "engine/core/Log.h"

StageTable::StageTable(std::string resourceName) : resourceName(std::move(resourceName)) {}

std::vector<std::string>& StageTable::Entries() {
    if (!loaded) {
        loaded = true;
        std::string text = CurrentLoader()(resourceName);
        if (text.empty()) {
            eng::Log::Error("Error: リソースを読み込めません: " + resourceName);
            entries.clear();
        } else {
            entries = StageListText::Split(text);
        }
    }
    return entries;
}

void StageTable::Replace(std::vector<std::string> newEntries) {
    entries = std::move(newEntries);
    loaded = true;
}

void StageTable::Unload() {
    entries.clear();
    loaded = false;
}

void StageTable::SetLoader(Loader loader) {
    CurrentLoader() = loader ? std::move(loader) : Loader(&StageTable::LoadFromResourceFolder);
}

std::string StageTable::LoadFromResourceFolder(const std::string& resourceName) {
    const char* root = std::getenv("BW_RESOURCES");
    std::string path = std::string(root && *root ? root : "Resources") + "/" + resourceName + ".txt";
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

StageTable::Loader& StageTable::CurrentLoader() {
    static Loader loader = &StageTable::LoadFromResourceFolder;
    return loader;
}
