/*
 * Opens the sound device, loads clips as mixer chunks and assigns channels to sounds. Objects come
 * only from Open, which refuses a second one while the first lives. tickets_ holds one entry per
 * mixer channel: Start stamps the channel with a new number and Alive compares it, so a player
 * with an old voice can tell that its channel now carries another sound.
 */
#include "engine/platform/DesktopAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/WavInfo.h"
#include "engine/platform/SdlMixerClip.h"
#include "engine/platform/SdlMixerPlayer.h"

namespace eng {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;
constexpr int kStartChannels = 32;

bool deviceOpen = false;

}  // namespace

std::unique_ptr<DesktopAudio> DesktopAudio::Open(std::string& error) {
    if (deviceOpen) {
        error = "the audio device is already open";
        return nullptr;
    }
    // Records whether this object started SDL's audio, so that it shuts down only what it started.
    bool ownsSubsystem = false;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        ownsSubsystem = true;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
        error = Mix_GetError();
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    deviceOpen = true;
    return std::unique_ptr<DesktopAudio>(new DesktopAudio(ownsSubsystem));
}

DesktopAudio::DesktopAudio(bool ownsSubsystem) : ownsSubsystem_(ownsSubsystem) {
    // Sized by the channel count the mixer reports back. Tickets start at 1, so 0 marks a channel
    // not used yet.
    tickets_.assign(Mix_AllocateChannels(kStartChannels), 0);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device's actual format is needed for clip lengths; 16-bit stereo gives 16 / 8 * 2 = 4
    // bytes per frame.
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency > 0) {
        frequency_ = frequency;
        frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    }
}

DesktopAudio::~DesktopAudio() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

ClipLoadResult DesktopAudio::LoadClip(const std::string& path) {
    // Clips are WAV files. Checking the header first also keeps unknown data away from SDL_mixer, which
    // leaks a little memory on a file it cannot recognise.
    if (std::string error = WavInfo::CheckHeader(path); !error.empty()) return {nullptr, error};
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) return {nullptr, "cannot load sound " + path + ": " + Mix_GetError()};
    // The chunk is already in the device's format: 352800 bytes / 4 / 44100 is 2 seconds. Casting
    // first keeps the fraction.
    const double length = static_cast<double>(chunk->alen) / frameBytes_ / frequency_;
    return {std::make_shared<SdlMixerClip>(AudioClip::NameFromPath(path), path, length, chunk), ""};
}

std::unique_ptr<AudioPlayer> DesktopAudio::CreatePlayer() {
    return std::make_unique<SdlMixerPlayer>(*this);
}

int DesktopAudio::FreeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel >= 0) return channel;
    // Every channel is busy: double the mixer's channels and take the first new one.
    const int count = static_cast<int>(tickets_.size());
    tickets_.resize(Mix_AllocateChannels(count * 2), 0);
    // Growing from 32 to 64 adds channels 32 to 63, so the old count is the first new index. If
    // the mixer adds none, the result is -1.
    return static_cast<int>(tickets_.size()) > count ? count : -1;
}

DesktopAudio::Voice DesktopAudio::Start(Mix_Chunk* chunk, int loops, int volume) {
    const int channel = FreeChannel();
    if (channel < 0) return {};
    // Volume belongs to the channel and would otherwise carry over from its previous sound.
    Mix_Volume(channel, volume);
    if (Mix_PlayChannel(channel, chunk, loops) < 0) return {};
    tickets_[channel] = nextTicket_++;
    return {channel, tickets_[channel]};
}

bool DesktopAudio::Alive(const Voice& voice) const {
    return voice.channel >= 0 && voice.channel < static_cast<int>(tickets_.size()) &&
           tickets_[voice.channel] == voice.ticket && Mix_Playing(voice.channel) != 0;
}

}  // namespace eng
