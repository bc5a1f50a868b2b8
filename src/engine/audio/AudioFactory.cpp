/*
 * Chooses the audio backend, falling back to a silent one so that callers get a usable object even
 * without a device.
 */
#include "engine/audio/AudioFactory.h"

#include "engine/audio/NullAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<AudioBackend> AudioFactory::Create(const AudioOptions& options) {
    // Headless runs return before any device is opened.
    if (options.headless) return std::make_unique<NullAudio>(options.now);
    std::string error;
    if (std::unique_ptr<SdlMixerAudio> mixer = SdlMixerAudio::Open(error)) return mixer;
    Log::Warning("no audio device could be opened (" + error + "); the game runs without sound");
    return std::make_unique<NullAudio>(options.now);
}

}  // namespace eng
