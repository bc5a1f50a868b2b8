#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"

namespace eng {

// The result of loading a clip: the clip, or an error text that says which file and why.
struct ClipLoadResult {
    std::shared_ptr<const AudioClip> clip;
    std::string error;

    explicit operator bool() const { return clip != nullptr; }
};

// Where sound goes: loads clips and makes players. The real one drives the sound card through SDL_mixer;
// the null one plays nothing but keeps time, so code that waits for a sound to end works without a device.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual ClipLoadResult LoadClip(const std::string& path) = 0;
    virtual std::unique_ptr<AudioPlayer> CreatePlayer() = 0;
    // "SDL_mixer" or "null".
    virtual std::string Name() const = 0;
};

}  // namespace eng
