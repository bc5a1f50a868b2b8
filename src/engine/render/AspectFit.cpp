/*
 * Places a picture of fixed shape on a screen of another shape, first as fractions of the screen
 * and then as whole pixels. FitAspect() compares the shapes regardless of orientation, then picks
 * the side that gets bars.
 */
#include "engine/render/AspectFit.h"

#include <algorithm>
#include <cmath>

namespace eng {

ViewportRect FitAspect(float designWidth, float designHeight, float screenWidth, float screenHeight) {
    if (designWidth <= 0 || designHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return {};
    // Short side over long side, so 1080x1920 and 1920x1080 both give 0.5625.
    const float designRatio = std::min(designWidth, designHeight) / std::max(designWidth, designHeight);
    const float screenRatio = std::min(screenWidth, screenHeight) / std::max(screenWidth, screenHeight);
    const bool landscapeScreen = screenWidth > screenHeight;
    const bool landscapeDesign = designWidth > designHeight;
    const bool portraitDesign = designWidth < designHeight;
    // Picture fitted to the screen's height (bars left and right) or to its width (bars above and below).
    const float widthWhenFittedToHeight = (screenHeight / designHeight * designWidth) / screenWidth;
    const float heightWhenFittedToWidth = (screenWidth / designWidth * designHeight) / screenHeight;
    float width = 1.0f;
    float height = 1.0f;
    // The design is squarer than the screen, so the screen's long side gets the bars: 1080x1920 on
    // 390x844 (0.5625 against 0.462) gives height 693.3 / 844 = 0.82.
    if (designRatio > screenRatio) {
        if (landscapeScreen) {
            width = widthWhenFittedToHeight;
        } else {
            height = heightWhenFittedToWidth;
        }
    } else if (landscapeDesign) {
        height = heightWhenFittedToWidth;
    } else if (portraitDesign) {
        width = widthWhenFittedToHeight;
    }
    return ViewportRect{(1.0f - width) / 2.0f, (1.0f - height) / 2.0f, width, height};
}

// Rounds the edges, not the size, so that neighbouring viewports meet: halves of 101 pixels span 0
// to 51 and 51 to 101, while rounded sizes would add up to 102.
PixelRect ToPixels(const ViewportRect& viewport, int framebufferWidth, int framebufferHeight) {
    const int left = static_cast<int>(std::lround(viewport.x * framebufferWidth));
    const int bottom = static_cast<int>(std::lround(viewport.y * framebufferHeight));
    const int right = static_cast<int>(std::lround((viewport.x + viewport.width) * framebufferWidth));
    const int top = static_cast<int>(std::lround((viewport.y + viewport.height) * framebufferHeight));
    return PixelRect{left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

}  // namespace eng
