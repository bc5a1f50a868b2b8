#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

// One named state of an animator: the clip it plays and where it goes when the clip is through.
struct AnimatorStateData {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: the state drives nothing
    float speed = 1.0f;
    bool loop = false;
    // When set, the animator moves on to this state once the normalized time reaches exitTime,
    // cross-fading over transitionDuration seconds.
    std::string next;
    float exitTime = 1.0f;
    float transitionDuration = 0.0f;
};

// A set of states an animator can play, with the one it starts in; shared by every animator using it.
class AnimatorController {
  public:
    std::string name;
    std::vector<AnimatorStateData> states;
    std::string defaultState;  // the first state when empty

    // -1 when there is no such state.
    int IndexOf(std::string_view stateName) const;
    const AnimatorStateData* Find(std::string_view stateName) const;
    int DefaultIndex() const;
};

// A stable 32-bit hash of a state name (FNV-1a), as animators report their current state.
int StateNameHash(std::string_view name);

}  // namespace eng
