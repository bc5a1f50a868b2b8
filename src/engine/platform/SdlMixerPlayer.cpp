/*
 * Starts clips on mixer channels and keeps a record of each, so that later stop, pause and volume
 * calls reach just this player's sounds. Play and PlayOneShot both go through Start, which first
 * drops the finished records. A record can outlive its sound, so Alive is asked before a channel
 * is touched.
 */
#include "engine/platform/SdlMixerPlayer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/SdlMixerClip.h"

namespace eng {
namespace {

// Clamps to 0..1 before scaling, so 0.5 gives 64 of SDL_mixer's 128 and 1.7 gives 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixerPlayer::~SdlMixerPlayer() {
    Stop();
}

void SdlMixerPlayer::DropFinished() {
    std::erase_if(sounds_, [this](const Sound& sound) { return !mixer_.Alive(sound.voice); });
}

void SdlMixerPlayer::Start(const AudioClip& clip, int loops, float volumeScale, bool fromPlay) {
    const auto* mixed = dynamic_cast<const SdlMixerClip*>(&clip);
    if (mixed == nullptr) {
        Log::Warning("sound " + clip.Name() + " was not loaded by SDL_mixer; not played");
        return;
    }
    DropFinished();
    // A new sound ends the pause for the older ones too; otherwise it would be heard while
    // IsPlaying said false.
    if (paused_) Resume();
    const DesktopAudio::Voice voice =
        mixer_.Start(mixed->Chunk(), loops, MixerVolume(EffectiveVolume(volumeScale)));
    // A negative channel means nothing was started, so there is nothing to keep.
    if (voice.channel >= 0) sounds_.push_back({voice, volumeScale, fromPlay});
}

void SdlMixerPlayer::Play() {
    if (!Clip()) return;
    // Only the sound of an earlier Play is cut off; one-shots go on.
    for (const Sound& sound : sounds_)
        if (sound.fromPlay && mixer_.Alive(sound.voice)) Mix_HaltChannel(sound.voice.channel);
    std::erase_if(sounds_, [](const Sound& sound) { return sound.fromPlay; });
    // A loop count of -1 repeats until halted, 0 plays once.
    Start(*Clip(), Loop() ? -1 : 0, 1.0f, true);
}

void SdlMixerPlayer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (clip) Start(*clip, 0, std::clamp(volumeScale, 0.0f, 1.0f), false);
}

void SdlMixerPlayer::Stop() {
    for (const Sound& sound : sounds_)
        if (mixer_.Alive(sound.voice)) Mix_HaltChannel(sound.voice.channel);
    sounds_.clear();
    paused_ = false;
}

void SdlMixerPlayer::Pause() {
    if (paused_) return;
    for (const Sound& sound : sounds_)
        if (mixer_.Alive(sound.voice)) Mix_Pause(sound.voice.channel);
    paused_ = true;
}

void SdlMixerPlayer::Resume() {
    if (!paused_) return;
    for (const Sound& sound : sounds_)
        if (mixer_.Alive(sound.voice)) Mix_Resume(sound.voice.channel);
    paused_ = false;
}

bool SdlMixerPlayer::IsPlaying() const {
    return !paused_ && PlayingCount() > 0;
}

int SdlMixerPlayer::PlayingCount() const {
    return static_cast<int>(std::count_if(sounds_.begin(), sounds_.end(),
                                          [this](const Sound& sound) { return mixer_.Alive(sound.voice); }));
}

void SdlMixerPlayer::ApplyVolume() {
    // The stored scale goes in again, so a one-shot started at 0.5 is not reset to full scale.
    for (const Sound& sound : sounds_)
        if (mixer_.Alive(sound.voice))
            Mix_Volume(sound.voice.channel, MixerVolume(EffectiveVolume(sound.volumeScale)));
}

}  // namespace eng
