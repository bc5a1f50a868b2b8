/*
 * Stores an element's anchoring and writes the object's local x and y from it after each change.
 * Sizes are not cached: rect() asks the parent for its rectangle, and so on up the chain. A
 * parent's new size therefore shows in its children's rect() at once, but their positions stay put
 * until ApplyLayout or LayoutTree runs on them.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace eng {

void RectTransform::SetAnchorMin(glm::vec2 value) {
    anchoring_.anchorMin = value;
    ApplyLayout();
}
void RectTransform::SetAnchorMax(glm::vec2 value) {
    anchoring_.anchorMax = value;
    ApplyLayout();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchoring_.anchorMin = min;
    anchoring_.anchorMax = max;
    ApplyLayout();
}
void RectTransform::SetPivot(glm::vec2 value) {
    anchoring_.pivot = value;
    ApplyLayout();
}
void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    anchoring_.anchoredPosition = value;
    ApplyLayout();
}
void RectTransform::SetSizeDelta(glm::vec2 value) {
    anchoring_.sizeDelta = value;
    ApplyLayout();
}
void RectTransform::SetAnchoring(const RectAnchoring& anchoring) {
    anchoring_ = anchoring;
    ApplyLayout();
}
void RectTransform::Stretch() {
    // Also puts the pivot back to the centre and clears any offset.
    SetAnchoring({{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
}
void RectTransform::SetSize(glm::vec2 size) {
    // The delta is worked out from the parent's present size; with anchors apart, a later resize
    // of the parent changes this element's size too.
    SetSizeDelta(RectLayout::SizeDeltaFor(ParentRect(), anchoring_, size));
}

UiRect RectTransform::ParentRect() const {
    Object* parent = object() ? object()->parent() : nullptr;
    RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // With a zero-size parent the anchors span nothing, so the element's size is just its size
    // delta.
    return parentRect ? parentRect->rect() : UiRect{};
}

UiRect RectTransform::rect() const {
    return RectLayout::Place(ParentRect(), anchoring_).localRect;
}

void RectTransform::ApplyLayout() {
    // Setters may run before the component is on an object; the values are kept and Awake applies
    // them.
    if (!object()) return;
    Object* parent = object()->parent();
    if (!parent || !parent->GetComponent<RectTransform>()) return;  // a canvas root places itself
    glm::vec2 pivot = RectLayout::Place(ParentRect(), anchoring_).pivotPosition;
    glm::vec3 position = transform().localPosition();
    transform().SetLocalPosition({pivot.x, pivot.y, position.z});
}

void RectTransform::AdoptLocalPosition() {
    // Placing with a zero offset gives the bare anchor point, and the rest of the local position
    // is the offset: local x 130 with the anchor point at 100 gives 30.
    RectAnchoring atZero = anchoring_;
    atZero.anchoredPosition = {0.0f, 0.0f};
    glm::vec2 base = RectLayout::Place(ParentRect(), atZero).pivotPosition;
    glm::vec3 local = transform().localPosition();
    anchoring_.anchoredPosition = glm::vec2(local.x, local.y) - base;
}

void RectTransform::LayoutTree(Object& root) {
    if (auto* rect = root.GetComponent<RectTransform>()) rect->ApplyLayout();
    // Goes on below objects without a RectTransform and into inactive ones as well.
    for (const auto& child : root.children()) LayoutTree(*child);
}

std::array<glm::vec2, 4> RectTransform::WorldCorners() const {
    UiRect r = rect();
    glm::mat4 world = transform().WorldMatrix();
    auto at = [&](float x, float y) {
        glm::vec4 p = world * glm::vec4(x, y, 0, 1);
        return glm::vec2(p.x, p.y);
    };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

glm::vec2 RectTransform::WorldToLocal(glm::vec2 worldPoint) const {
    glm::mat4 world = transform().WorldMatrix();
    // The UI lies in the plane z = 0 of its element: intersect the line through the point along z.
    glm::mat4 inverse = glm::inverse(world);
    // Two points of that line, at world z 0 and 1, brought into the element's space.
    glm::vec4 a = inverse * glm::vec4(worldPoint, 0, 1);
    glm::vec4 b = inverse * glm::vec4(worldPoint, 1, 1);
    glm::vec3 from(a), to(b);
    glm::vec3 direction = to - from;
    // Seen edge-on the line never meets the plane, and the division would blow up; the first
    // point's x and y are used then. Otherwise, with z going from 2 to 1, t is 2 and the point
    // lands at z = 0.
    if (std::abs(direction.z) > 1e-6f) {
        float t = -from.z / direction.z;
        from += direction * t;
    }
    return {from.x, from.y};
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
    Canvas* canvas = object() ? object()->GetComponentInParent<Canvas>() : nullptr;
    return WorldToLocal(canvas ? canvas->ScreenToCanvas(screenPoint) : screenPoint);
}

bool RectTransform::ContainsWorldPoint(glm::vec2 worldPoint) const {
    // Testing in the element's own space covers rotation and scale with a plain rectangle test.
    return rect().Contains(WorldToLocal(worldPoint));
}

}  // namespace eng
