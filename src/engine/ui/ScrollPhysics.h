#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace eng {

// How content may move past the edges of its view.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };

// The motion of scrolled content, in the view's units: finger drags, the fling that keeps going after
// the finger lifts and slows down, the rubber band past the edges and its return, the mouse wheel.
class ScrollPhysics {
  public:
    struct Settings {
        bool horizontal = false;
        bool vertical = true;
        ScrollMovement movement = ScrollMovement::Elastic;
        float elasticity = 0.1f;  // seconds the overshoot takes to settle back
        bool inertia = true;
        float decelerationRate = 0.135f;  // share of the fling speed left after one second
        float wheelSensitivity = 40.0f;   // units per wheel notch
    };

    Settings settings;

    // The view's rectangle and the content's rectangle as it lies with position 0, both in the view's
    // space. Content smaller than the view is treated as filling it, aligned by its pivot.
    void SetBounds(const UiRect& viewRect, const UiRect& contentAtZero, glm::vec2 contentPivot);

    glm::vec2 Position() const { return position_; }
    void SetPosition(glm::vec2 position);
    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {0.0f, 0.0f}; }
    bool Dragging() const { return dragging_; }

    // Pointer positions in the view's space.
    void BeginDrag(glm::vec2 pointer);
    void Drag(glm::vec2 pointer);
    void EndDrag();
    // A wheel turn: positive y scrolls the content down (shows what is above).
    void Scroll(glm::vec2 wheelNotches);
    void Update(float deltaTime);

    // What must be added to the position to bring the content back within its bounds.
    glm::vec2 Offset() const { return OffsetAt(position_); }
    // 0 shows the left (bottom) end, 1 the right (top) end; content that fits gives 0.
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);

    // The rubber band: how far content dragged `overshoot` past an edge really moves.
    static float RubberBand(float overshoot, float viewSize);

  private:
    bool AxisEnabled(int axis) const { return axis == 0 ? settings.horizontal : settings.vertical; }
    glm::vec2 OffsetAt(glm::vec2 position) const;
    void ContentRange(int axis, glm::vec2 position, float& low, float& high) const;

    UiRect view_{0, 0, 100, 100};
    UiRect content_{0, 0, 100, 100};
    glm::vec2 contentPivot_{0.5f, 0.5f};
    glm::vec2 position_{0.0f, 0.0f};
    glm::vec2 previousPosition_{0.0f, 0.0f};
    glm::vec2 velocity_{0.0f, 0.0f};
    glm::vec2 returnSpeed_{0.0f, 0.0f};
    bool dragging_ = false;
    glm::vec2 dragStartPointer_{0.0f, 0.0f};
    glm::vec2 dragStartPosition_{0.0f, 0.0f};
};

}  // namespace eng
