#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Signal.h"

namespace soundgen {

// What a WAV file holds once read back: its format and the channels as float samples.
struct WavContents {
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<Signal> channels;
};

// Writes and reads 16-bit PCM WAV files (RIFF, little-endian), one or two channels.
class WavFile {
  public:
    // The bytes of a WAV file for the given channels (all of the same length), samples clamped to [-1, 1].
    static std::vector<std::uint8_t> Encode(const std::vector<Signal>& channels);
    // Throws std::runtime_error when the file cannot be written.
    static void Write(const std::string& path, const std::vector<Signal>& channels);
    // Throws std::runtime_error with the reason when the file is missing or not 16-bit PCM WAV.
    static WavContents Read(const std::string& path);
    static WavContents Decode(const std::vector<std::uint8_t>& bytes);
};

}  // namespace soundgen
