#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationTarget.h"
#include "engine/anim/AnimatorController.h"

namespace eng {

// The playing side of an animator, without any object: which state runs, how far it is, and the
// cross-fade from the previous state. The current state is the one last asked for, from the moment
// Play or CrossFade is called.
class AnimatorPlayer {
  public:
    // Where Apply writes and where a cross-fade reads the values it blends from; may be null.
    void SetTarget(AnimationTarget* target) { target_ = target; }

    // Starts the controller's default state at time 0 (nothing plays without a controller).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    // Jumps to a state at a normalized time (0 = start, 1 = end of one pass). False for an unknown state.
    bool Play(std::string_view stateName, float normalizedTime = 0.0f);
    // Blends from what plays now into the state over a fixed time in seconds.
    bool CrossFade(std::string_view stateName, float durationSeconds, float normalizedTime = 0.0f);
    // Advances by the frame time times the speeds; takes the state's exit transition when it is due.
    void Update(float deltaTime);
    // The blended values of this moment.
    AnimationPose Pose() const;
    // Writes the pose to the target.
    void Apply() const;

    void SetSpeed(float speed) { speed_ = speed; }
    float Speed() const { return speed_; }

    bool HasState(std::string_view stateName) const;
    // Empty when nothing plays.
    std::string CurrentStateName() const;
    int CurrentStateHash() const;
    // One pass = 1. A state that does not loop keeps counting past 1; a looping state wraps into [0, 1).
    float NormalizedTime() const;
    bool IsInTransition() const { return fadeDuration_ > 0.0f; }

  private:
    struct Playback {
        int index = -1;
        float time = 0.0f;  // seconds into the state, speeds applied
    };

    const AnimatorStateData* StateAt(int index) const;
    float Length(int index) const;
    float ClipTime(const Playback& playback) const;
    float Normalized(const Playback& playback) const;
    void Advance(Playback& playback, float deltaTime) const;
    void SamplePlayback(const Playback& playback, AnimationPose& pose) const;
    void CaptureFadeStart(int newIndex);
    void TakeExitTransition();

    AnimationTarget* target_ = nullptr;
    std::shared_ptr<const AnimatorController> controller_;
    Playback current_;
    Playback previous_;
    float fadeDuration_ = 0.0f;  // 0 when no cross-fade runs
    float fadeElapsed_ = 0.0f;
    AnimationPose fadeStart_;  // values the target had when the fade began
    float speed_ = 1.0f;
};

}  // namespace eng
