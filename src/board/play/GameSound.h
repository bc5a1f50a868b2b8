#pragma once

#include <functional>
#include <string>
#include <vector>

// Where the Game scene's sounds go: one call per effect or music by its sound name. A player
// function (the app's sound manager) can be plugged in; every request is also kept in a short record
// that tests and the developer read.
class GameSound {
  public:
    using Player = std::function<void(const std::string& name)>;

    static void PlaySe(const std::string& name);
    static void PlayBgm(const std::string& name);
    static void SetPlayer(Player player);

    // The sounds asked for since the last ClearRecord, oldest first (music as "BGM:<name>").
    static const std::vector<std::string>& Record();
    static void ClearRecord();
    static int Count(const std::string& name);

  private:
    static void Play(const std::string& entry, const std::string& name);
};
