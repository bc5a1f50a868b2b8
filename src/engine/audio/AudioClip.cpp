/*
 * Only the last extension is removed: "a.b.wav" gives "a.b".
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>

namespace eng {

std::string AudioClip::NameFromPath(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace eng
