#pragma once

#include <string>
#include <vector>

// One run of pictures in a frame animation, played repeatNum + 1 times before the next track (for ever
// when repeatNum is negative).
struct AnimationTrack {
    std::vector<std::string> sprites;
    int repeatNum = 0;
    int repeatCount = 0;  // plays left after the current one, while the track runs
};
