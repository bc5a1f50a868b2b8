#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class AudioBackend;
class AudioPlayer;
}  // namespace eng
class SoundPool;
class SoundSource;

// The one persistent player of the game's sound: a looping music track and overlapping effects, each
// addressed by name, under volumes and mutes kept in the preference store. An effect may lower
// ("duck") the music while it plays.
class SoundManager : public eng::Component {
  public:
    // Volumes in [0, 1], stored under "SoundManager.Volume.BgmKey" and "SoundManager.Volume.SeKey".
    class Volume {
      public:
        static float Bgm();
        static void SetBgm(float value);
        static float Se();
        static void SetSe(float value);
        static void Initialize();
    };
    // Mutes, stored as 1 or 0 under "SoundManager.Mute.BgmKey" and "SoundManager.Mute.SeKey".
    class Mute {
      public:
        static bool Bgm();
        static void SetBgm(bool value);
        static bool Se();
        static void SetSe(bool value);
        static void Initialize();
    };

    // Where sound goes: the platform's audio backend.
    static eng::AudioBackend& Backend();
    // The clips, loaded on first use and again when another audio backend has been installed.
    static const SoundPool& Pool();

    // The manager of the running game, made (on a persistent object "SoundManager") on first use.
    static SoundManager& Instance();
    static void Initialize();

    static eng::AudioPlayer& BgmSource();
    static std::vector<eng::AudioPlayer*> SeSources();

    // Unknown names are ignored.
    static void PlayBgm(std::string_view name);
    static void PlaySe(std::string_view name, bool ducking = false, float duckingVolume = 1.f);
    static void StopBgm();
    static void PauseBgm();
    static void ResumeBgm();
    static void StopSe();
    static void StopSe(std::string_view name);

    // How many effects are lowering the music right now.
    static int DuckingCount();

    void Awake() override;

  private:
    eng::AudioPlayer& OwnBgmSource();
    std::vector<eng::AudioPlayer*> OwnSeSources();
    eng::AudioPlayer* FindSe(std::string_view name);
    eng::Routine Ducking(eng::AudioPlayer* effect, float duckingVolume);

    eng::Ref<SoundSource> _bgmSource;
    std::vector<eng::Ref<SoundSource>> _seSources;
    bool seCreated_ = false;
};
