#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace eng {

// Clips the drawing and the taps of everything below the element to its rectangle (a scroll view's
// viewport).
class RectMask : public Clonable<RectMask> {
  public:
    // The element's rectangle in canvas units, axis-aligned.
    UiRect CanvasRect() const;
};

}  // namespace eng
