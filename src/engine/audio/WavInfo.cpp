#include "engine/audio/WavInfo.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace eng {

WavInfo WavInfo::Read(const std::string& path) {
    WavInfo info;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        info.error = "cannot load sound " + path + ": file not found";
        return info;
    }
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
    info.lengthSeconds = static_cast<double>(bytes) / frameBytes / spec.freq;
    return info;
}

}  // namespace eng
