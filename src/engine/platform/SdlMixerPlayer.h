#pragma once

#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/platform/DesktopAudio.h"

namespace eng {

// A player on SDL_mixer: keeps the mixer channels of the sounds it started and applies its volume,
// mute and pause to them.
class SdlMixerPlayer : public AudioPlayer {
  public:
    explicit SdlMixerPlayer(DesktopAudio& mixer) : mixer_(mixer) {}
    ~SdlMixerPlayer() override;

    void Play() override;
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    bool IsPlaying() const override;
    int PlayingCount() const override;

  protected:
    void ApplyVolume() override;

  private:
    struct Sound {
        DesktopAudio::Voice voice;
        float volumeScale;
        bool fromPlay;
    };

    void Start(const AudioClip& clip, int loops, float volumeScale, bool fromPlay);
    void DropFinished();

    DesktopAudio& mixer_;
    std::vector<Sound> sounds_;
};

}  // namespace eng
