#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationTarget.h"
#include "engine/anim/AnimatorPlayer.h"
#include "engine/core/Component.h"

namespace eng {

class Object;

// Plays an animator controller's states on its object and the children named in the clips, once per
// frame in the update phase, on game time or (UnscaledTime) on real time. A disabled animator holds
// its pose and its time.
class Animator : public Clonable<Animator>, public AnimationTarget {
  public:
    enum class UpdateMode { Normal, UnscaledTime };

    UpdateMode updateMode = UpdateMode::Normal;

    // Starts the controller's default state; null stops all playing.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return player_.Controller(); }
    bool HasController() const { return controller() != nullptr; }

    bool Play(std::string_view state, float normalizedTime = 0.0f);
    // Blends into the state over a fixed number of seconds.
    bool CrossFadeInFixedTime(std::string_view state, float seconds);
    bool CrossFade(std::string_view state, float seconds) { return CrossFadeInFixedTime(state, seconds); }
    bool HasState(std::string_view state) const { return player_.HasState(state); }

    float speed() const { return player_.Speed(); }
    void SetSpeed(float speed) { player_.SetSpeed(speed); }
    std::string currentStateName() const { return player_.CurrentStateName(); }
    int currentStateHash() const { return player_.CurrentStateHash(); }
    // 1 at the end of a pass; past 1 for a state that does not loop, wrapped for one that does.
    float normalizedTime() const { return player_.NormalizedTime(); }
    bool IsInTransition() const { return player_.IsInTransition(); }

    // Moves the animation on by seconds (speeds applied) and shows the result; Update does this each frame.
    void Advance(float seconds);
    // Writes a clip's values at a time onto an object and its named children, without an animator.
    static void SampleClip(Object& root, const AnimationClip& clip, float time);

    void Awake() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;

    std::optional<float> GetFloat(const std::string& path, AnimProperty property) override;
    void SetFloat(const std::string& path, AnimProperty property, float value) override;
    void SetSprite(const std::string& path, const std::string& spriteName) override;

  private:
    AnimatorPlayer player_;
};

}  // namespace eng
