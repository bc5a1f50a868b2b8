#pragma once

#include <string>

namespace eng {

// The length of a WAV file, read without an audio device; `error` says why when it cannot be read.
struct WavInfo {
    double lengthSeconds = 0.0;
    std::string error;

    static WavInfo Read(const std::string& path);
    // Empty when the file exists and starts like a WAV file (RIFF ... WAVE); otherwise the error text.
    static std::string CheckHeader(const std::string& path);
};

}  // namespace eng
