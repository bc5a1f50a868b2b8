#pragma once

#include <functional>
#include <memory>

#include "engine/platform/AudioBackend.h"

namespace eng {

// How the app wants its sound: headless runs never touch a device; `now` is the clock the null
// backend keeps time by (the engine's real time when empty).
struct AudioOptions {
    bool headless = false;
    std::function<double()> now;
};

// Picks the backend: SDL_mixer on the sound card, or the null backend when headless or when no audio
// device opens (then with one warning saying why).
class AudioFactory {
  public:
    static std::unique_ptr<AudioBackend> Create(const AudioOptions& options = {});
};

}  // namespace eng
