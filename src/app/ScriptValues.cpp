#include "app/ScriptValues.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "save/SaveData.h"

namespace {

eng::NamedValues::Getter Number(int (*read)()) {
    return [read] { return std::to_string(read()); };
}

}  // namespace

ScriptValues::ScriptValues(eng::SceneManager& scenes) {
    values_.emplace_back("scene", [&scenes] { return scenes.activeSceneName(); });
    values_.emplace_back("frame", [] { return std::to_string(eng::Time::frameCount()); });
    values_.emplace_back("save.lives", Number(&SaveData::Life));
    values_.emplace_back("save.diamonds", Number(&SaveData::Diamond));
    values_.emplace_back("save.shuffle", Number(&SaveData::ItemShuffle));
    values_.emplace_back("save.hint", Number(&SaveData::ItemHint));
    values_.emplace_back("save.stop", Number(&SaveData::ItemStop));
    values_.emplace_back("save.stars", Number(&SaveData::GetAllStar));
    values_.emplace_back("save.lastClearStage", Number(&SaveData::GetLastClearStage));
    values_.emplace_back("save.bgm", Number(&SaveData::BGMSwitch));
    values_.emplace_back("save.se", Number(&SaveData::SESwitch));
    values_.emplace_back("save.language",
                         [] { return std::string(SaveData::Language() == 1 ? "ko" : "ja"); });
}
