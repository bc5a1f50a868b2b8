/*
 * Reduces the element's four world corners to the upright box around them, which for a tilted
 * element covers more than the element itself.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace eng {

UiRect RectMask::CanvasRect() const {
    auto* rect = object()->GetComponent<RectTransform>();
    if (!rect) return {};
    auto corners = rect->WorldCorners();
    glm::vec2 low = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
    glm::vec2 high = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace eng
