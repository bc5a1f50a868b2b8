/*
 * Loads clips by reading their WAV header for the length, and makes players that keep time with
 * the same clock function as this backend.
 */
#include "engine/platform/NullAudio.h"

#include "engine/audio/WavInfo.h"
#include "engine/core/Time.h"
#include "engine/platform/NullAudioPlayer.h"

namespace eng {

NullAudio::NullAudio(std::function<double()> now)
    : now_(now ? std::move(now) : std::function<double()>([] { return Time::realtimeSinceStartup(); })) {}

ClipLoadResult NullAudio::LoadClip(const std::string& path) {
    const WavInfo info = WavInfo::Read(path);
    // A file that cannot be read gives a null clip and the reader's error.
    if (!info.error.empty()) return {nullptr, info.error};
    return {std::make_shared<AudioClip>(AudioClip::NameFromPath(path), path, info.lengthSeconds), ""};
}

std::unique_ptr<AudioPlayer> NullAudio::CreatePlayer() {
    return std::make_unique<NullAudioPlayer>(now_);
}

}  // namespace eng
