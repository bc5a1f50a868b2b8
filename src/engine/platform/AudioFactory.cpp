/*
 * Returns a usable backend on both paths: when the device fails to open, the caller gets the
 * silent one, on the same clock as a headless run, instead of null.
 */
#include "engine/platform/AudioFactory.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopAudio.h"
#include "engine/platform/NullAudio.h"

namespace eng {

std::unique_ptr<AudioBackend> AudioFactory::Create(const AudioOptions& options) {
    if (options.headless) return std::make_unique<NullAudio>(options.now);
    std::string error;
    if (std::unique_ptr<DesktopAudio> mixer = DesktopAudio::Open(error)) return mixer;
    Log::Warning("no audio device could be opened (" + error + "); the game runs without sound");
    return std::make_unique<NullAudio>(options.now);
}

}  // namespace eng
