/*
 * Turns anchors, pivot and offsets into a placement inside a parent rectangle, and works back from
 * a wanted size to the size delta.
 */
#include "engine/ui/RectLayout.h"

namespace eng {

RectPlacement RectLayout::Place(const UiRect& parentRect, const RectAnchoring& anchoring) {
    glm::vec2 parentMin = parentRect.Min();
    glm::vec2 parentSize = parentRect.Size();
    glm::vec2 anchorLow = parentMin + anchoring.anchorMin * parentSize;
    glm::vec2 anchorHigh = parentMin + anchoring.anchorMax * parentSize;
    // In a parent 200 wide, anchors at 0.25 and 0.75 span 100, so a size delta of -20 gives a
    // width of 80.
    glm::vec2 size = (anchorHigh - anchorLow) + anchoring.sizeDelta;
    RectPlacement placement;
    placement.pivotPosition =
        anchorLow + (anchorHigh - anchorLow) * anchoring.pivot + anchoring.anchoredPosition;
    placement.localRect = {-anchoring.pivot.x * size.x, -anchoring.pivot.y * size.y, size.x, size.y};
    return placement;
}

glm::vec2 RectLayout::SizeDeltaFor(const UiRect& parentRect, const RectAnchoring& anchoring, glm::vec2 size) {
    return size - (anchoring.anchorMax - anchoring.anchorMin) * parentRect.Size();
}

}  // namespace eng
