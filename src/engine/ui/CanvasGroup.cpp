/*
 * Works out the alpha and input settings that apply to an object by walking from it towards the
 * root through the enabled groups. The three queries share WalkGroups and differ in how they
 * combine groups and when they stop; a null object gives alpha 1 and allows both kinds of input.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace eng {

namespace {
// Calls visit on each enabled group from the object up, until one ignores its parents or visit
// returns false.
template <typename Visit>
void WalkGroups(const Object* object, Visit visit) {
    for (const Object* at = object; at; at = at->parent()) {
        for (CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!visit(*group)) return;
            // Tested after visit, so a group that ignores its parents still counts itself.
            if (group->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const Object* object) {
    float alpha = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& group) {
        alpha *= group.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsRaycasts(const Object* object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& group) {
        allowed = group.blocksRaycasts;
        // The first false ends the walk, so no group higher up can turn the answer back to true.
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsInteraction(const Object* object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& group) {
        allowed = group.interactable;
        return allowed;
    });
    return allowed;
}

}  // namespace eng
