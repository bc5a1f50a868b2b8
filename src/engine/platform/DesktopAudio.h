#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

// The desktop's sound card through SDL_mixer: clips are decoded into memory at load, and every sound a player
// starts gets a mixer channel of its own, so one-shots overlap. Only one can be open at a time.
class DesktopAudio : public AudioBackend {
  public:
    // Opens the audio device; on failure returns null and sets `error` to the reason.
    static std::unique_ptr<DesktopAudio> Open(std::string& error);
    ~DesktopAudio() override;
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    ClipLoadResult LoadClip(const std::string& path) override;
    std::unique_ptr<AudioPlayer> CreatePlayer() override;
    std::string Name() const override { return "SDL_mixer"; }

    // A sound started on a mixer channel; the ticket tells it apart from later sounds on that channel.
    struct Voice {
        int channel = -1;
        unsigned ticket = 0;
    };
    // Starts a chunk at the given mixer volume (0..128), `loops` -1 for ever. Returns a voice with
    // channel -1 when the mixer refuses.
    Voice Start(Mix_Chunk* chunk, int loops, int volume);
    // True while the voice's sound is still on its channel (playing or paused).
    bool Alive(const Voice& voice) const;

  private:
    explicit DesktopAudio(bool ownsSubsystem);
    int FreeChannel();

    bool ownsSubsystem_;
    std::vector<unsigned> tickets_;
    unsigned nextTicket_ = 1;
    int frameBytes_ = 4;
    int frequency_ = 44100;
};

}  // namespace eng
