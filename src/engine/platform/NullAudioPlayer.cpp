/*
 * Keeps a list of started sounds and works out from the clock which still count as playing.
 * Finished ones are left in the list until the next Play or PlayOneShot drops them.
 */
#include "engine/platform/NullAudioPlayer.h"

#include <algorithm>

namespace eng {

NullAudioPlayer::NullAudioPlayer(std::function<double()> now) : now_(std::move(now)) {}

bool NullAudioPlayer::Sounding(const Sound& sound) const {
    if (sound.loop && sound.length > 0) return true;
    // While paused, time stands still at the moment of the pause.
    const double at = paused_ ? pausedAt_ : now_();
    return at - sound.start < sound.length;
}

void NullAudioPlayer::DropFinished() {
    std::erase_if(sounds_, [this](const Sound& sound) { return !Sounding(sound); });
}

void NullAudioPlayer::Play() {
    if (!Clip()) return;
    // Play replaces the sound of an earlier Play but leaves one-shots running.
    std::erase_if(sounds_, [](const Sound& sound) { return sound.fromPlay; });
    DropFinished();
    if (paused_) Resume();
    sounds_.push_back({now_(), Clip()->Length(), Loop(), true});
}

void NullAudioPlayer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float) {
    if (!clip) return;
    DropFinished();
    if (paused_) Resume();
    sounds_.push_back({now_(), clip->Length(), false, false});
}

void NullAudioPlayer::Stop() {
    sounds_.clear();
    paused_ = false;
}

void NullAudioPlayer::Pause() {
    if (paused_) return;
    pausedAt_ = now_();
    paused_ = true;
}

void NullAudioPlayer::Resume() {
    if (!paused_) return;
    const double pausedFor = now_() - pausedAt_;
    // Starts move on by the length of the pause: started at 10, paused at 12 and resumed at 15, a
    // sound now starts at 13 and has still played 2 seconds.
    for (Sound& sound : sounds_) sound.start += pausedFor;
    paused_ = false;
}

bool NullAudioPlayer::IsPlaying() const {
    return !paused_ && PlayingCount() > 0;
}

int NullAudioPlayer::PlayingCount() const {
    return static_cast<int>(
        std::count_if(sounds_.begin(), sounds_.end(), [this](const Sound& s) { return Sounding(s); }));
}

}  // namespace eng
