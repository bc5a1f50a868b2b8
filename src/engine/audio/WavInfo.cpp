/*
 * Finds a WAV file's playing time by letting SDL load it and dividing the size of the samples by
 * their rate. Read runs CheckHeader first, so a missing file or one of another kind gets its own
 * message, and each failure comes back as text in error.
 */
#include "engine/audio/WavInfo.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace eng {

std::string WavInfo::CheckHeader(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return "cannot load sound " + path + ": file not found";
    std::ifstream file(path, std::ios::binary);
    char header[12] = {};
    file.read(header, sizeof header);
    // A file shorter than 12 bytes leaves the stream failed, so it counts as not a WAV.
    if (!file || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return "cannot load sound " + path + ": not a WAV file";
    return "";
}

WavInfo WavInfo::Read(const std::string& path) {
    WavInfo info;
    info.error = CheckHeader(path);
    if (!info.error.empty()) return info;
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes) == nullptr) {
        info.error = "cannot load sound " + path + ": " + SDL_GetError();
        return info;
    }
    SDL_FreeWAV(buffer);
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0) {
        info.error = "cannot load sound " + path + ": unsupported format";
        return info;
    }
    // 16-bit stereo at 44100 Hz has 4-byte frames, so 176400 bytes give 176400 / 4 / 44100 = 1
    // second.
    info.lengthSeconds = static_cast<double>(bytes) / frameBytes / spec.freq;
    return info;
}

}  // namespace eng
