/*
 * Keeps two playbacks, the current state and the one fading out, as an index plus unwrapped
 * seconds. Update advances the times, ends a finished fade and then checks the exit transition;
 * Pose samples the clips and mixes them, and Apply writes the result to the target. A
 * fadeDuration_ above zero is what marks a running fade, so code that ends one sets it back to
 * zero. Times are wrapped or clamped only when read.
 */
#include "engine/anim/AnimatorPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {
// On/off values have no meaningful in-between, so a blend switches them at its midpoint.
bool IsDiscrete(AnimProperty property) {
    return property == AnimProperty::Active;
}
}  // namespace

void AnimatorPlayer::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    current_ = {controller_ ? controller_->DefaultIndex() : -1, 0.0f};
    previous_ = {};
    fadeDuration_ = fadeElapsed_ = 0.0f;
    fadeStart_ = {};
}

const AnimatorStateData* AnimatorPlayer::StateAt(int index) const {
    if (!controller_ || index < 0 || index >= static_cast<int>(controller_->states.size())) return nullptr;
    return &controller_->states[index];
}

float AnimatorPlayer::Length(int index) const {
    const AnimatorStateData* state = StateAt(index);
    return state && state->clip ? state->clip->length : 0.0f;
}

bool AnimatorPlayer::HasState(std::string_view stateName) const {
    return controller_ && controller_->IndexOf(stateName) >= 0;
}

bool AnimatorPlayer::Play(std::string_view stateName, float normalizedTime) {
    int index = controller_ ? controller_->IndexOf(stateName) : -1;
    if (index < 0) {
        Log::Warning("Animator: no state \"" + std::string(stateName) + "\"");
        return false;
    }
    // Turns passes into seconds: 0.5 in a 2 second clip starts at 1 second. A state without a clip
    // starts at 0.
    current_ = {index, normalizedTime * Length(index)};
    previous_ = {};
    fadeDuration_ = fadeElapsed_ = 0.0f;
    return true;
}

bool AnimatorPlayer::CrossFade(std::string_view stateName, float durationSeconds, float normalizedTime) {
    // With no time to blend over or nothing playing to blend from, this is a plain jump.
    if (durationSeconds <= 0.0f || current_.index < 0) return Play(stateName, normalizedTime);
    int index = controller_ ? controller_->IndexOf(stateName) : -1;
    if (index < 0) {
        Log::Warning("Animator: no state \"" + std::string(stateName) + "\"");
        return false;
    }
    // Must come before current_ and previous_ change, because it samples the pose they describe.
    CaptureFadeStart(index);
    previous_ = current_;
    current_ = {index, normalizedTime * Length(index)};
    fadeDuration_ = durationSeconds;
    fadeElapsed_ = 0.0f;
    return true;
}

void AnimatorPlayer::CaptureFadeStart(int newIndex) {
    // The blend starts from the pose on screen now, whatever was fading before.
    fadeStart_ = Pose();
    const AnimatorStateData* state = StateAt(newIndex);
    if (!target_ || !state || !state->clip) return;
    for (const CurveBinding& binding : state->clip->curves) {
        // Only properties the playing states do not drive are read from the target, which gives
        // the new clip's other curves a value to start from.
        if (fadeStart_.Find(binding.path, binding.property)) continue;
        if (auto value = target_->GetFloat(binding.path, binding.property))
            fadeStart_.values.push_back({binding.path, binding.property, *value});
    }
}

float AnimatorPlayer::ClipTime(const Playback& playback) const {
    const AnimatorStateData* state = StateAt(playback.index);
    float length = Length(playback.index);
    if (!state || length <= 0.0f) return 0.0f;
    if (state->loop) {
        // fmod keeps the sign of the time, so reverse playback needs the shift: with length 2, a
        // time of -0.5 stays -0.5 and becomes 1.5.
        float t = std::fmod(playback.time, length);
        return t < 0.0f ? t + length : t;
    }
    return std::clamp(playback.time, 0.0f, length);
}

float AnimatorPlayer::Normalized(const Playback& playback) const {
    const AnimatorStateData* state = StateAt(playback.index);
    if (!state) return 0.0f;
    float length = Length(playback.index);
    // A state without length is over as soon as it starts (it loops in place).
    if (length <= 0.0f) return state->loop ? 0.0f : 1.0f;
    float n = playback.time / length;
    if (state->loop) {
        n -= std::floor(n);
        // For a tiny negative n, subtracting the floor can round to exactly 1, which would break
        // the [0, 1) range.
        return n >= 1.0f ? 0.0f : n;
    }
    return n;
}

float AnimatorPlayer::NormalizedTime() const {
    return Normalized(current_);
}

std::string AnimatorPlayer::CurrentStateName() const {
    const AnimatorStateData* state = StateAt(current_.index);
    return state ? state->name : std::string();
}

int AnimatorPlayer::CurrentStateHash() const {
    const AnimatorStateData* state = StateAt(current_.index);
    return state ? StateNameHash(state->name) : 0;
}

void AnimatorPlayer::Advance(Playback& playback, float deltaTime) const {
    const AnimatorStateData* state = StateAt(playback.index);
    if (!state) return;
    playback.time += deltaTime * speed_ * state->speed;
    // Reverse playback stops at the start, but there is no upper limit, so exit times beyond 1 can
    // still be reached.
    if (!state->loop) playback.time = std::max(playback.time, 0.0f);
}

void AnimatorPlayer::Update(float deltaTime) {
    if (current_.index < 0) return;
    Advance(current_, deltaTime);
    if (fadeDuration_ > 0.0f) {
        Advance(previous_, deltaTime);
        // The fade follows the animator's speed but not the state's. Taking the absolute value
        // lets it finish during reverse playback too; at speed 0 it stands still.
        fadeElapsed_ += deltaTime * std::abs(speed_);
        if (fadeElapsed_ >= fadeDuration_) {
            fadeDuration_ = fadeElapsed_ = 0.0f;
            previous_ = {};
            fadeStart_ = {};
        }
    }
    TakeExitTransition();
}

void AnimatorPlayer::TakeExitTransition() {
    const AnimatorStateData* state = StateAt(current_.index);
    // An exit that falls due during a fade waits until the fade has ended.
    if (!state || state->next.empty() || IsInTransition()) return;
    float length = Length(current_.index);
    // Counts passes from the unwrapped time, so a looping state can leave after several: a 0.5
    // second clip with exitTime 2 leaves at 1 second. A state without length counts as one
    // finished pass.
    float passes = length > 0.0f ? current_.time / length : 1.0f;
    if (passes < state->exitTime) return;
    float overshoot = length > 0.0f ? current_.time - state->exitTime * length : 0.0f;
    std::string next = state->next;
    float duration = state->transitionDuration;
    if (!CrossFade(next, duration)) return;
    // Carry the time that ran past the exit point into the new state.
    const AnimatorStateData* nextState = StateAt(current_.index);
    // Rescales the overshoot from the old state's speed to the new one's: 0.1 seconds too far at
    // speed 2 took 0.05 seconds of play, which is 0.05 in a next state at speed 1. The lower bound
    // avoids dividing by zero.
    if (nextState)
        current_.time = std::max(overshoot, 0.0f) * nextState->speed / std::max(state->speed, 1e-6f);
}

void AnimatorPlayer::SamplePlayback(const Playback& playback, AnimationPose& pose) const {
    const AnimatorStateData* state = StateAt(playback.index);
    if (state && state->clip) state->clip->SampleInto(ClipTime(playback), pose);
}

AnimationPose AnimatorPlayer::Pose() const {
    AnimationPose target;
    SamplePlayback(current_, target);
    if (fadeDuration_ <= 0.0f) return target;

    // After 0.1 seconds of a 0.4 second fade the weight is 0.25, so a value going from 0 to 8
    // reads 2.
    float weight = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
    AnimationPose source;
    SamplePlayback(previous_, source);
    AnimationPose blended;
    for (const AnimationPose::Value& to : target.values) {
        const AnimationPose::Value* from = source.Find(to.path, to.property);
        // A property the old state does not drive blends from the value captured at the start of
        // the fade; if there is none either, the new value applies at once.
        if (!from) from = fadeStart_.Find(to.path, to.property);
        float value = to.value;
        if (from) {
            value = IsDiscrete(to.property) ? (weight < 0.5f ? from->value : to.value)
                                            : from->value + (to.value - from->value) * weight;
        }
        blended.values.push_back({to.path, to.property, value});
    }
    // Properties only the old state drives keep its values while it fades out.
    for (const AnimationPose::Value& from : source.values)
        if (!target.Find(from.path, from.property)) blended.values.push_back(from);
    // Sprites cannot be mixed, so the old one stays until half the fade has passed; a path the old
    // state does not drive shows the new sprite immediately.
    for (const AnimationPose::Sprite& to : target.sprites) {
        const AnimationPose::Sprite* from = source.FindSprite(to.path);
        blended.sprites.push_back(from && weight < 0.5f ? *from : to);
    }
    for (const AnimationPose::Sprite& from : source.sprites)
        if (!target.FindSprite(from.path)) blended.sprites.push_back(from);
    return blended;
}

void AnimatorPlayer::Apply() const {
    if (target_) Pose().Apply(*target_);
}

}  // namespace eng
