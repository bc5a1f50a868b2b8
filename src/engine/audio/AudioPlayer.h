#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace eng {

// One audio source: a clip it plays from the start (looping if asked, for music) plus any number of
// overlapping one-shots, all under the player's volume and mute. Created by an AudioBackend, which
// must outlive it.
class AudioPlayer {
  public:
    virtual ~AudioPlayer() = default;

    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    // Starts the player's clip from the beginning, replacing an earlier Play (one-shots go on). Does
    // nothing without a clip.
    virtual void Play() = 0;
    // Plays a clip once on top of whatever is playing; `volumeScale` in [0, 1] multiplies the volume.
    virtual void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f) = 0;
    // Stops the clip and every one-shot.
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // True while something the player started is still sounding and the player is not paused. A muted
    // player still plays (silently).
    virtual bool IsPlaying() const = 0;
    // How many sounds (clip and one-shots) are still going.
    virtual int PlayingCount() const = 0;

    // Volume in [0, 1]; values outside are clamped.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetMute(bool mute);
    bool Mute() const { return mute_; }
    bool Paused() const { return paused_; }

  protected:
    // Called after the volume or mute changed, so a backend can apply them to what is playing.
    virtual void ApplyVolume() {}
    // The loudness a sound started with `volumeScale` should have now: 0 when muted.
    float EffectiveVolume(float volumeScale) const { return mute_ ? 0.0f : volume_ * volumeScale; }

    bool paused_ = false;

  private:
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
};

}  // namespace eng
