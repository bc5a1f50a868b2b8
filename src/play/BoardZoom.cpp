/*
 * Keeps a zoom and a shift that map a fitted point to fitted * zoom + shift, and clamps the shift
 * after each zoom or pan.
 */
#include "play/BoardZoom.h"

#include <algorithm>

void BoardZoom::ZoomAbout(float factor, glm::vec2 at) {
    if (!(factor > 0.0f)) return;
    // Must be read before the zoom changes, as Fitted uses the current zoom and shift.
    const glm::vec2 under = Fitted(at);
    zoom_ = std::clamp(zoom_ * factor, 1.0f, MaxZoom);
    shift_ = at - under * zoom_;
    Clamp();
}

void BoardZoom::PanBy(glm::vec2 delta) {
    shift_ += delta;
    Clamp();
}

void BoardZoom::Fit() {
    zoom_ = 1.0f;
    shift_ = glm::vec2(0.0f);
}

void BoardZoom::Reveal(glm::vec2 point, float margin) {
    const float edge = std::max(0.0f, 1.0f - margin);
    glm::vec2 delta(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // With a margin of 0.15, a point at 0.95 moves by -0.1.
        if (point[axis] > edge) delta[axis] = edge - point[axis];
        if (point[axis] < -edge) delta[axis] = -edge - point[axis];
    }
    PanBy(delta);
}

void BoardZoom::Clamp() {
    // The fitted picture's edges (at -1 and 1) stay at or beyond the view's.
    const float room = zoom_ - 1.0f;
    shift_ = glm::clamp(shift_, glm::vec2(-room), glm::vec2(room));
}
