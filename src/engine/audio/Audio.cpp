/*
 * Holds one shared backend in a function-local static, created on first use.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudio.h"

namespace eng {
namespace {

std::shared_ptr<AudioBackend>& Current() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<NullAudio>();
    return backend;
}

}  // namespace

AudioBackend& Audio::Backend() {
    return *Current();
}

// The old backend may be destroyed here, so references from Backend() should not be kept across
// this call.
void Audio::SetBackend(std::shared_ptr<AudioBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_shared<NullAudio>();
}

}  // namespace eng
