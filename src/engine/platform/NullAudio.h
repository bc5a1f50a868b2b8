#pragma once

#include <functional>

#include "engine/platform/AudioBackend.h"

namespace eng {

// The backend for runs without a sound device (headless runs, tests, a machine whose device will not
// open): clips are read for their length, and players report is-playing for that long on a clock.
class NullAudio : public AudioBackend {
  public:
    // `now` gives the time in seconds; without one the engine's real time since start-up is used
    // (which in a headless run advances by the fixed frame steps).
    explicit NullAudio(std::function<double()> now = {});

    ClipLoadResult LoadClip(const std::string& path) override;
    std::unique_ptr<AudioPlayer> CreatePlayer() override;
    std::string Name() const override { return "null"; }

  private:
    std::function<double()> now_;
};

}  // namespace eng
