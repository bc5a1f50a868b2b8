#pragma once

#include <vector>

#include "Signal.h"

namespace soundgen {

// The two background-music loops, composed here note by note: a calm, cheerful title theme and a light,
// lively theme for play. Each renders as a seamless stereo loop.
class MusicTracks {
  public:
    static std::vector<Signal> Title();
    static std::vector<Signal> Game();
};

}  // namespace soundgen
