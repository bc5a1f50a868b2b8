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

    // An effect that lowers the music to duckingVolume while it plays.
    using DuckingPlayer = std::function<void(const std::string& name, float duckingVolume)>;

    static void PlaySe(const std::string& name);
    static void PlaySe(const std::string& name, bool ducking, float duckingVolume);
    static void PlayBgm(const std::string& name);
    static void StopBgm();
    static void SetPlayer(Player player);
    // Without them, a ducking effect plays as a plain one and stopping the music only is recorded.
    static void SetDuckingPlayer(DuckingPlayer player);
    static void SetBgmStopper(std::function<void()> stopper);

    // The sounds asked for since the last ClearRecord, oldest first (music as "BGM:<name>", a stop of
    // the music as "BGM:stop").
    static const std::vector<std::string>& Record();
    static void ClearRecord();
    static int Count(const std::string& name);

  private:
    static void Play(const std::string& entry, const std::string& name);
};
