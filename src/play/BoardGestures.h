#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "play/BoardZoom.h"

class GameController;
class Piece;

// The player's hands on the board: the mouse wheel and a pinch of two fingers zoom the picture about
// the pointer or the pinch, a drag pans it while zoomed, a double tap fits the board again, and a tap
// that is none of these picks the tile under it through the zoomed camera. A mouse press at the fitted
// size picks at once, as it always has (a drag from it tilts the board); a finger's press, or any press
// while zoomed, picks when it lifts without having moved or been joined by a second finger. The first
// tap of a double tap does pick; a tile it only selected is let go by the second.
class BoardGestures {
  public:
    // A drag shorter than this (pixels) still counts as a tap.
    static constexpr float TapSlopPixels = 15.0f;
    // Two taps this close in time (real seconds) and place (pixels) are a double tap.
    static constexpr float DoubleTapSeconds = 0.4f;
    static constexpr float DoubleTapPixels = 40.0f;
    // One notch of the wheel zooms by this factor.
    static constexpr float WheelStep = 1.25f;

    explicit BoardGestures(GameController& game) : game(game) {}

    BoardZoom zoom;

    // Reads this frame's pointer, fingers and wheel and puts the zoom on the camera; before the taps.
    void Step();
    // The point (engine pixels) where this frame's tap picks a tile, if it does.
    std::optional<glm::vec2> TakeTap();
    bool Zoomed() const { return zoom.zoomed(); }
    // Pans the least that shows this screen point (engine pixels) well inside the view.
    void Reveal(glm::vec2 screenPoint);
    // Engine pixels to the view's normalised units and a pixel step to a step in them.
    glm::vec2 ToView(glm::vec2 screenPoint) const;
    glm::vec2 StepToView(glm::vec2 pixels) const;
    // Puts the zoom on the camera and on the dust that lies over the board.
    void Apply();

  private:
    GameController& game;
    std::optional<glm::vec2> tap;
    bool pressed = false;
    bool deferred = false;
    bool moved = false;
    bool joined = false;
    glm::vec2 pressAt{0.0f};
    glm::vec2 lastAt{0.0f};
    bool pinching = false;
    float pinchDistance = 0.0f;
    glm::vec2 pinchCentre{0.0f};
    double lastTapTime = -1.0;
    glm::vec2 lastTapAt{0.0f};
    // The tile held before the last tap, to tell whether that tap picked one.
    Piece* keptBeforeTap = nullptr;
    std::optional<glm::vec2> dustHome;

    void Wheel();
    void Pinch();
    void Pointer();
    void Release();
    void ApplyToDust();
};
