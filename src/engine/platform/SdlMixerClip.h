#pragma once

#include "engine/audio/AudioClip.h"

struct Mix_Chunk;

namespace eng {

// A clip decoded by SDL_mixer into the device's format; frees its samples when the last user lets go.
class SdlMixerClip : public AudioClip {
  public:
    SdlMixerClip(std::string name, std::string path, double lengthSeconds, Mix_Chunk* chunk)
        : AudioClip(std::move(name), std::move(path), lengthSeconds), chunk_(chunk) {}
    ~SdlMixerClip() override;

    Mix_Chunk* Chunk() const { return chunk_; }

  private:
    Mix_Chunk* chunk_;
};

}  // namespace eng
