#pragma once

#include "engine/core/Component.h"

namespace eng {

class Object;

// Group settings for an element and everything below it: an alpha that multiplies theirs, whether
// its controls react, and whether it catches taps at all. A group that ignores parent groups starts
// the chain afresh.
class CanvasGroup : public Clonable<CanvasGroup> {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the alphas of the enabled groups on the object and above it.
    static float GroupAlpha(const Object* object);
    // False when some enabled group on the way up does not block raycasts.
    static bool AllowsRaycasts(const Object* object);
    // False when some enabled group on the way up is not interactable.
    static bool AllowsInteraction(const Object* object);
};

}  // namespace eng
