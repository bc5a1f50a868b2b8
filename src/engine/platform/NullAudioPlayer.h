#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioPlayer.h"

namespace eng {

// A player that makes no sound but keeps time: each sound it starts counts as playing for the clip's
// length on the given clock (forever when looping), and pausing stops that clock for the player.
class NullAudioPlayer : public AudioPlayer {
  public:
    explicit NullAudioPlayer(std::function<double()> now);

    void Play() override;
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    bool IsPlaying() const override;
    int PlayingCount() const override;

  private:
    struct Sound {
        double start;
        double length;
        bool loop;
        bool fromPlay;
    };

    bool Sounding(const Sound& sound) const;
    void DropFinished();

    std::function<double()> now_;
    std::vector<Sound> sounds_;
    double pausedAt_ = 0.0;
};

}  // namespace eng
