/*
 * Ties the player to an engine object. The animator is the player's own target, so values the
 * player applies come back through SetFloat and SetSprite, which pass them to a short-lived
 * ObjectAnimationTarget rooted at the animator's object. Update picks the clock and hands the step
 * to Advance, which moves the player on and then applies the pose.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/ObjectAnimationTarget.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace eng {

void Animator::Awake() {
    player_.SetTarget(this);
}

// The player holds a raw target pointer, which must name this animator and not the one it was
// cloned from.
void Animator::OnCloned(const CloneMap&) {
    player_.SetTarget(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    player_.SetTarget(this);
    player_.SetController(std::move(controller));
    // Shows the first pose at once instead of waiting for the next Update.
    if (object()) player_.Apply();
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    player_.SetTarget(this);
    return player_.Play(state, normalizedTime);
}

bool Animator::CrossFadeInFixedTime(std::string_view state, float seconds) {
    player_.SetTarget(this);
    return player_.CrossFade(state, seconds);
}

void Animator::Advance(float seconds) {
    if (!HasController()) return;
    player_.SetTarget(this);
    player_.Update(seconds);
    player_.Apply();
}

void Animator::Update() {
    Advance(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::SampleClip(Object& root, const AnimationClip& clip, float time) {
    ObjectAnimationTarget target(&root);
    clip.Sample(time).Apply(target);
}

std::optional<float> Animator::GetFloat(const std::string& path, AnimProperty property) {
    return ObjectAnimationTarget(object()).GetFloat(path, property);
}

void Animator::SetFloat(const std::string& path, AnimProperty property, float value) {
    ObjectAnimationTarget(object()).SetFloat(path, property, value);
}

void Animator::SetSprite(const std::string& path, const std::string& spriteName) {
    ObjectAnimationTarget(object()).SetSprite(path, spriteName);
}

}  // namespace eng
