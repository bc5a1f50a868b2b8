#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {
class Object;
}

// The swipe that tilts the board: after a drag of more than 15 pixels the board turns 0.3 degrees
// per pixel about its X axis (vertical drags) and Z axis (sideways), up to 30 degrees each way, and
// turns back by itself when the finger lifts if the player's setting asks for it.
class PieceRotateController : public eng::Clonable<PieceRotateController> {
  public:
    static constexpr float LimitRotateX = 30.0f;
    static constexpr float LimitRotateZ = 30.0f;
    static constexpr float ThresholdPixels = 15.0f;
    static constexpr float ResetSpeed = 150.0f;  // degrees per second

    static inline bool RotateAll = true;
    static inline bool RotateAutoReset = true;

    eng::Object* targeObject = nullptr;
    bool isMouseDown = false;
    glm::vec3 tapMousePos{0.0f};
    bool rotateThresholdFlg = false;
    float swipeTurnSpeed = 30.0f;
    bool rotateVecX = false;

    PieceRotateController() = default;
    PieceRotateController(const PieceRotateController& other) : Clonable(other) {}

    // An angle in degrees after the tilt clamp: below -30 it becomes 330, above 30 it becomes 30.
    static float ClampAngle(float degrees, float limit);
    // Moves an angle (degrees, any range) towards 0 by at most maxStep.
    static float TowardsZero(float degrees, float maxStep);

    void DebugRotateAllChange() { RotateAll = !RotateAll; }
    void DebugRotateAutoResetChange() { RotateAutoReset = !RotateAutoReset; }
    void DebugRotateReset();

    void Update() override;

  private:
    void Drag(glm::vec2 pointer);
    void ReturnToRest();
};
