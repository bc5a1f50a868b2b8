#pragma once

#include <glm/vec2.hpp>

namespace eng {

// Fits the design canvas (720 x 1280 units by default) to a screen: the scale blends, on a logarithmic
// scale, between fitting the width (match 0) and fitting the height (match 1). Canvas units and
// screen pixels both start at the lower-left corner, y up, as the engine's input reports them.
class CanvasScaling {
  public:
    CanvasScaling() = default;
    CanvasScaling(glm::vec2 referenceResolution, float matchWidthOrHeight);
    // Scales so the whole design canvas fits the screen: a taller screen gets more height, a wider one
    // more width, and nothing of the design is ever cut off.
    static CanvasScaling Expand(glm::vec2 referenceResolution);

    void SetScreenSize(glm::vec2 screenPixels) { screen_ = screenPixels; }
    glm::vec2 ScreenSize() const { return screen_; }
    glm::vec2 ReferenceResolution() const { return reference_; }
    float Match() const { return match_; }

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas size in units on this screen (one axis matches the reference, the other follows the screen).
    glm::vec2 CanvasSize() const;
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;

  private:
    glm::vec2 reference_{720.0f, 1280.0f};
    float match_ = 0.5f;
    bool expand_ = false;
    glm::vec2 screen_{720.0f, 1280.0f};
};

}  // namespace eng
