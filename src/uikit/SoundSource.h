#pragma once

#include <memory>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Component.h"

// An audio player placed on an object, so the sound manager's players sit in the hierarchy under it.
class SoundSource : public eng::Component {
  public:
    explicit SoundSource(std::unique_ptr<eng::AudioPlayer> player) : player_(std::move(player)) {}

    eng::AudioPlayer& player() { return *player_; }
    const eng::AudioPlayer& player() const { return *player_; }

  private:
    std::unique_ptr<eng::AudioPlayer> player_;
};
