/*
 * Joins the motion kept in physics_ to the content rectangle on screen. Calls that move the
 * content run Sync first, which loads the layout and current position into the physics, then
 * change the physics, then run WriteBack, which stores the result and raises onValueChanged.
 * written_ holds the last position both sides agreed on, so a move made by other code shows up as
 * a difference.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* ScrollRect::View() const {
    if (RectTransform* view = viewport.Get()) return view;
    return object()->GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::ViewPoint(glm::vec2 canvasPoint) const {
    RectTransform* view = View();
    return view ? view->WorldToLocal(canvasPoint) : canvasPoint;
}

bool ScrollRect::Sync() {
    RectTransform* view = View();
    RectTransform* moving = content.Get();
    if (!view || !moving) return false;
    // Works on a copy with the position zeroed, so the bounds do not shift as the content scrolls.
    RectAnchoring atZero = moving->anchoring();
    atZero.anchoredPosition = {0.0f, 0.0f};
    UiRect contentAtZero = RectLayout::Place(moving->ParentRect(), atZero).InParent();
    physics_.SetBounds(view->rect(), contentAtZero, moving->pivot());
    if (!writtenValid_ || moving->anchoredPosition() != written_) {
        // Saved around SetPosition so that a glide in progress goes on from the position other
        // code chose.
        glm::vec2 velocity = physics_.Velocity();
        physics_.SetPosition(moving->anchoredPosition());
        physics_.SetVelocity(velocity);
        written_ = moving->anchoredPosition();
        writtenValid_ = true;
    }
    return true;
}

void ScrollRect::WriteBack() {
    RectTransform* moving = content.Get();
    if (!moving) return;
    glm::vec2 position = physics_.Position();
    // Content at rest raises no event, although LateUpdate comes here each frame.
    if (position == written_) return;
    moving->SetAnchoredPosition(position);
    // Recorded before the event, so a listener that calls back into this class does not make Sync
    // see a foreign move.
    written_ = position;
    onValueChanged.Invoke({physics_.NormalizedPosition(0), physics_.NormalizedPosition(1)});
}

float ScrollRect::horizontalNormalizedPosition() {
    Sync();
    return physics_.NormalizedPosition(0);
}

float ScrollRect::verticalNormalizedPosition() {
    Sync();
    return physics_.NormalizedPosition(1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    if (!Sync()) return;
    physics_.SetNormalizedPosition(0, value);
    WriteBack();
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!Sync()) return;
    physics_.SetNormalizedPosition(1, value);
    WriteBack();
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (!isActiveAndEnabled() || !Sync()) return;
    physics_.BeginDrag(ViewPoint(event.position));
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (!physics_.Dragging() || !Sync()) return;
    physics_.Drag(ViewPoint(event.position));
    WriteBack();
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    physics_.EndDrag();
}

void ScrollRect::OnScroll(const PointerEvent& event) {
    if (!isActiveAndEnabled() || !Sync()) return;
    physics_.Scroll({0.0f, event.scrollDelta});
    WriteBack();
}

void ScrollRect::LateUpdate() {
    if (!Sync()) return;
    physics_.Update(Time::unscaledDeltaTime());
    WriteBack();
}

void ScrollRect::OnDisable() {
    physics_.EndDrag();
    physics_.StopMovement();
}

void ScrollRect::OnCloned(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
    // Makes the next Sync adopt the remapped content's position without comparing it with
    // written_.
    writtenValid_ = false;
}

}  // namespace eng
