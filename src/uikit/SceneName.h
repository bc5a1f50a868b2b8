#pragma once

#include <string>

// The names of the game's screens; a screen's scene is loaded by the value's name ("StageSelect").
// The numbers are not build indices.
class SceneName {
  public:
    enum class Name {
        Title = 0,
        Game = 1,
        Setting = 2,
        Record = 3,
        Tutorial = 4,
        MyPage = 5,
        StageSelect = 6
    };

    static std::string ToString(Name name);
};
