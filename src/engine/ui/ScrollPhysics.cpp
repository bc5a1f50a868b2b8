/*
 * Moves scrolled content by drag, wheel, glide and spring, starting from the rectangles given to
 * SetBounds. OffsetAt is the core: it tells how far the content must shift to cover the view
 * again, and each kind of motion applies that in the way its movement mode asks. Update runs once
 * a frame: during a drag it measures the finger's speed, and after EndDrag it spends that speed on
 * gliding or on the spring. Code that sets the position outside a drag also sets
 * previousPosition_, so that a jump is not taken for speed.
 */
#include "engine/ui/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A critically damped spring towards a target, settling in about smoothTime seconds.
float SpringTowards(float current, float target, float& speed, float smoothTime, float deltaTime) {
    // Keeps the division below from meeting zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 for any step length, so a long frame cannot
    // make the spring blow up.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never pass the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        speed = 0.0f;
    }
    return result;
}

}  // namespace

void ScrollPhysics::SetBounds(const UiRect& viewRect, const UiRect& contentAtZero, glm::vec2 contentPivot) {
    view_ = viewRect;
    content_ = contentAtZero;
    contentPivot_ = contentPivot;
}

// Leaves the velocity alone, so a glide under way goes on from the new place.
void ScrollPhysics::SetPosition(glm::vec2 position) {
    position_ = position;
    previousPosition_ = position;
}

void ScrollPhysics::ContentRange(int axis, glm::vec2 position, float& low, float& high) const {
    float viewSize = axis == 0 ? view_.width : view_.height;
    float contentSize = axis == 0 ? content_.width : content_.height;
    low = (axis == 0 ? content_.x : content_.y) + position[axis];
    high = low + contentSize;
    // Content smaller than the view is treated as if it filled it, with the spare room shared out
    // by the pivot. With a view of 100, content of 60 and a pivot of 1, all 40 go on the low side,
    // so the content rests against the high edge.
    if (contentSize < viewSize) {
        float excess = viewSize - contentSize;
        low -= excess * contentPivot_[axis];
        high += excess * (1.0f - contentPivot_[axis]);
    }
}

glm::vec2 ScrollPhysics::OffsetAt(glm::vec2 position) const {
    glm::vec2 offset{0.0f, 0.0f};
    if (settings.movement == ScrollMovement::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisEnabled(axis)) continue;
        float low, high;
        ContentRange(axis, position, low, high);
        float viewLow = axis == 0 ? view_.x : view_.y;
        float viewHigh = viewLow + (axis == 0 ? view_.width : view_.height);
        // The range is at least as long as the view, so only one side can show a gap. With a view
        // from 0 to 100 and content from 10 to 210 the offset is -10.
        if (low > viewLow)
            offset[axis] = viewLow - low;
        else if (high < viewHigh)
            offset[axis] = viewHigh - high;
    }
    return offset;
}

float ScrollPhysics::RubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Grows ever more slowly and stays below viewSize: in a view of 100, an overshoot of 100 gives
    // about 35.5.
    float stretched = (1.0f - 1.0f / (std::abs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overshoot < 0.0f ? -stretched : stretched;
}

void ScrollPhysics::BeginDrag(glm::vec2 pointer) {
    dragging_ = true;
    dragStartPointer_ = pointer;
    dragStartPosition_ = position_;
    previousPosition_ = position_;
    velocity_ = {0.0f, 0.0f};
    // Grabbing the content while it springs back stops the spring as well.
    returnSpeed_ = {0.0f, 0.0f};
}

void ScrollPhysics::Drag(glm::vec2 pointer) {
    if (!dragging_) return;
    // Measured from where the drag began, not from the last position, so the resistance past an
    // edge does not add up and the content lines up with the finger again on the way back.
    glm::vec2 wanted = dragStartPosition_ + (pointer - dragStartPointer_);
    glm::vec2 next = position_;
    for (int axis = 0; axis < 2; ++axis)
        if (AxisEnabled(axis)) next[axis] = wanted[axis];
    glm::vec2 offset = OffsetAt(next);
    if (settings.movement == ScrollMovement::Clamped) {
        next += offset;
    } else if (settings.movement == ScrollMovement::Elastic) {
        // Past an edge the content follows the finger less and less.
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] == 0.0f) continue;
            float viewSize = axis == 0 ? view_.width : view_.height;
            // Adding the offset puts the content at the edge, and the reduced overshoot is then
            // put back on the side it came from. Pulled to 100 past the low edge of a view of 100,
            // the offset is -100 and the result is 100 - 100 + 35.5 = 35.5.
            next[axis] = next[axis] + offset[axis] - RubberBand(offset[axis], viewSize);
        }
    }
    position_ = next;
}

// The velocity is kept, as the next Update glides on with it.
void ScrollPhysics::EndDrag() {
    dragging_ = false;
}

void ScrollPhysics::Scroll(glm::vec2 wheelNotches) {
    glm::vec2 delta = wheelNotches * settings.wheelSensitivity;
    // The wheel moves along the one axis the view scrolls, whichever wheel axis turned.
    if (settings.vertical && !settings.horizontal) {
        // The stronger wheel axis wins: in a vertical view a delta of (3, 1) becomes (0, 3).
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    } else if (settings.horizontal && !settings.vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    // Wheel up shows what is above: the content moves down.
    glm::vec2 next = position_ + glm::vec2(delta.x, -delta.y);
    // Elastic views stop hard at the edge here too; the wheel never stretches them.
    if (settings.movement != ScrollMovement::Unrestricted) next += OffsetAt(next);
    position_ = next;
    previousPosition_ = next;
    velocity_ = {0.0f, 0.0f};
}

void ScrollPhysics::Update(float deltaTime) {
    // The measured speed divides by this time.
    if (deltaTime <= 0.0f) return;
    if (dragging_) {
        if (settings.inertia) {
            glm::vec2 measured = (position_ - previousPosition_) / deltaTime;
            // Smooths the speed over several frames, and a finger held still lets it die down
            // before release. A frame of 0.02 s takes 0.2 of the new value; the cap keeps frames
            // longer than 0.1 s from overshooting it.
            float blend = std::min(1.0f, deltaTime * 10.0f);
            velocity_ += (measured - velocity_) * blend;
        }
        previousPosition_ = position_;
        return;
    }
    glm::vec2 offset = Offset();
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisEnabled(axis)) {
            velocity_[axis] = 0.0f;
            continue;
        }
        if (settings.movement == ScrollMovement::Elastic && offset[axis] != 0.0f) {
            // Carry the fling into the spring so the content eases back instead of stopping dead.
            if (returnSpeed_[axis] == 0.0f) returnSpeed_[axis] = velocity_[axis];
            float target = position_[axis] + offset[axis];
            position_[axis] =
                SpringTowards(position_[axis], target, returnSpeed_[axis], settings.elasticity, deltaTime);
            // The spring only creeps closer, so the last bit is snapped to end it.
            if (std::abs(position_[axis] - target) < 0.01f) {
                position_[axis] = target;
                returnSpeed_[axis] = 0.0f;
            }
            // The speed now lives in returnSpeed_; left here, it would start a glide once the
            // content is back at the edge.
            velocity_[axis] = 0.0f;
        } else if (settings.inertia) {
            returnSpeed_[axis] = 0.0f;
            // The rate is the share of speed left after one second, whatever the frame rate: at
            // 0.25, two steps of half a second each keep 0.5, which again makes 0.25.
            velocity_[axis] *= std::pow(settings.decelerationRate, deltaTime);
            if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
            position_[axis] += velocity_[axis] * deltaTime;
        } else {
            velocity_[axis] = 0.0f;
        }
    }
    if (settings.movement == ScrollMovement::Clamped) {
        // Taken again, since the glide above may have carried the content past an edge. Only the
        // axis that hit the edge loses its speed.
        glm::vec2 clampOffset = Offset();
        for (int axis = 0; axis < 2; ++axis) {
            if (clampOffset[axis] == 0.0f) continue;
            position_[axis] += clampOffset[axis];
            velocity_[axis] = 0.0f;
        }
    }
    previousPosition_ = position_;
}

float ScrollPhysics::NormalizedPosition(int axis) const {
    float low, high;
    ContentRange(axis, position_, low, high);
    float viewLow = axis == 0 ? view_.x : view_.y;
    float hidden = (high - low) - (axis == 0 ? view_.width : view_.height);
    // Content that fits has nothing hidden and reads as 0, which also avoids dividing by zero.
    // With a view from 0 to 100 and content from -50 to 250, 200 are hidden and the result is 50 /
    // 200 = 0.25.
    if (hidden <= 0.0f) return 0.0f;
    return (viewLow - low) / hidden;
}

void ScrollPhysics::SetNormalizedPosition(int axis, float value) {
    float low, high;
    ContentRange(axis, position_, low, high);
    float viewLow = axis == 0 ? view_.x : view_.y;
    float hidden = (high - low) - (axis == 0 ? view_.width : view_.height);
    if (hidden <= 0.0f) return;
    // The reverse of NormalizedPosition: in that same view a value of 0.5 wants the low edge at
    // -100, so the position moves by -50. The value is not clamped, so one outside 0 to 1 places
    // the content past an edge.
    float wantedLow = viewLow - value * hidden;
    position_[axis] += wantedLow - low;
    previousPosition_ = position_;
    velocity_[axis] = 0.0f;
}

}  // namespace eng
