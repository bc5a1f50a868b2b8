#pragma once

#include "engine/ui/PointerEvent.h"

namespace eng {

// What a component on a UI element does with taps, drags and the wheel. The event system sends each
// kind to the nearest component, from the tapped element upwards, that says it handles that kind.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;

    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }

    virtual void OnPointerDown(const PointerEvent&) {}
    // Also sent when a drag takes the pointer over, without a click after it.
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // The pointer went down on or below a drag handler: a drag may follow (a scroll view stops gliding).
    virtual void OnPotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}
    // The element lost the keyboard focus the event system gave it.
    virtual void OnFocusLost() {}
};

}  // namespace eng
