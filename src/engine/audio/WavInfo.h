#pragma once

#include <string>

namespace eng {

// The length of a WAV file, read without an audio device; `error` says why when it cannot be read.
struct WavInfo {
    double lengthSeconds = 0.0;
    std::string error;

    static WavInfo Read(const std::string& path);
};

}  // namespace eng
