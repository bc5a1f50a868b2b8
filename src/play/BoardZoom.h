#pragma once

#include <glm/glm.hpp>

// How far the board's picture is magnified and where it is moved: a zoom between fit-to-screen (1) and
// MaxZoom about a point that stays under the finger, and a shift that never shows anything beyond the
// fitted picture's edges. Points and shifts are in the view's normalised units (-1 to 1 across).
class BoardZoom {
  public:
    static constexpr float MaxZoom = 2.5f;

    float zoom() const { return zoom_; }
    glm::vec2 shift() const { return shift_; }
    bool zoomed() const { return zoom_ > 1.0f + 1e-4f; }

    // Multiplies the zoom by factor (clamped), keeping the picture's point under `at` where it is.
    void ZoomAbout(float factor, glm::vec2 at);
    // Moves the picture by delta (clamped).
    void PanBy(glm::vec2 delta);
    // Back to the whole board.
    void Fit();
    // Moves the picture the least that brings `point` (where it is shown now) inside the view, with a
    // margin kept to the edges.
    void Reveal(glm::vec2 point, float margin);
    // Where a point of the fitted picture is shown, and back.
    glm::vec2 Shown(glm::vec2 fitted) const { return fitted * zoom_ + shift_; }
    glm::vec2 Fitted(glm::vec2 shown) const { return (shown - shift_) / zoom_; }

  private:
    void Clamp();

    float zoom_ = 1.0f;
    glm::vec2 shift_{0.0f};
};
