/*
 * Stores volume and mute, then lets the backend update playing sounds.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

namespace eng {

void AudioPlayer::SetVolume(float volume) {
    // clamp would pass NaN through, so it becomes silence.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioPlayer::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

}  // namespace eng
