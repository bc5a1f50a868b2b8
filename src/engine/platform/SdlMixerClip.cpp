/*
 * Destroying the clip gives its decoded samples back to SDL_mixer.
 */
#include "engine/platform/SdlMixerClip.h"

#include <SDL_mixer.h>

namespace eng {

SdlMixerClip::~SdlMixerClip() {
    Mix_FreeChunk(chunk_);
}

}  // namespace eng
