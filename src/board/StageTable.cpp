/*
 * Keeps a list of stage texts that is filled on demand: Entries() asks the current loader for the
 * resource and splits the result, and ParseAll() goes through Entries(), so it triggers the load
 * as well. The loader is shared by all tables.
 */
#include "board/StageTable.h"

#include "board/StageListText.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"

StageTable::StageTable(std::string resourceName) : resourceName(std::move(resourceName)) {}

std::vector<std::string>& StageTable::Entries() {
    if (!loaded) {
        // Set before the outcome is known, so a failed load is logged once and leaves the table
        // empty until Unload() or Replace().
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
    // Without this the next Entries() would overwrite the new list with the resource.
    loaded = true;
}

void StageTable::Unload() {
    entries.clear();
    loaded = false;
}

void StageTable::SetLoader(Loader loader) {
    // An empty function restores the default loader. Tables already loaded keep their entries.
    CurrentLoader() = loader ? std::move(loader) : Loader(&StageTable::LoadFromResources);
}

std::string StageTable::LoadFromResources(const std::string& resourceName) {
    return eng::Resources::LoadText(resourceName).value_or(std::string());
}

StageTable::Loader& StageTable::CurrentLoader() {
    static Loader loader = &StageTable::LoadFromResources;
    return loader;
}

std::vector<MstStage> StageTable::ParseAll(std::string_view what) {
    std::vector<MstStage> list;
    for (const std::string& text : Entries()) {
        if (text.empty()) continue;
        std::string error;
        std::optional<MstStage> stage = MstStage::TryParse(text, &error);
        if (stage) {
            list.push_back(std::move(*stage));
        } else {
            eng::Log::Error("Error: " + std::string(what) + "を読み込めません: " + error);
        }
    }
    return list;
}
