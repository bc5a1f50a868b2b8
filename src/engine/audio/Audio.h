#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace eng {

// The audio backend the running app plays through. Until the app sets one it is a null backend, so
// sound code works in any test.
class Audio {
  public:
    static AudioBackend& Backend();
    // Null puts a fresh null backend back.
    static void SetBackend(std::shared_ptr<AudioBackend> backend);
};

}  // namespace eng
