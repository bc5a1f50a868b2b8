#include "engine/ui/RectLayout.h"

namespace eng {

RectPlacement RectLayout::Place(const UiRect& parentRect, const RectLayoutSpec& spec) {
    glm::vec2 parentMin = parentRect.Min();
    glm::vec2 parentSize = parentRect.Size();
    glm::vec2 anchorLow = parentMin + spec.anchorMin * parentSize;
    glm::vec2 anchorHigh = parentMin + spec.anchorMax * parentSize;
    glm::vec2 size = (anchorHigh - anchorLow) + spec.sizeDelta;
    RectPlacement placement;
    placement.pivotPosition = anchorLow + (anchorHigh - anchorLow) * spec.pivot + spec.anchoredPosition;
    placement.localRect = {-spec.pivot.x * size.x, -spec.pivot.y * size.y, size.x, size.y};
    return placement;
}

glm::vec2 RectLayout::SizeDeltaFor(const UiRect& parentRect, const RectLayoutSpec& spec, glm::vec2 size) {
    return size - (spec.anchorMax - spec.anchorMin) * parentRect.Size();
}

}  // namespace eng
