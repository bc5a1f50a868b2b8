#pragma once

#include "engine/render/GlDevice.h"
#include "engine/render/ViewportRect.h"

namespace eng {

// The viewport that fits a designWidth:designHeight picture on a screenWidth x screenHeight screen,
// centred, with bars on the two sides that have room to spare. The full screen when any size is not
// positive (a minimised window) or the design is square on a square screen.
ViewportRect FitAspect(float designWidth, float designHeight, float screenWidth, float screenHeight);

// The viewport in pixels of a framebuffer of the given size, rounded to whole pixels.
PixelRect ToPixels(const ViewportRect& viewport, int framebufferWidth, int framebufferHeight);

}  // namespace eng
