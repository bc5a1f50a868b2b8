/*
 * Turns pointer drags into a tilt of the target object, a step per frame. Update follows press,
 * drag and release; Drag applies the movement since tapMousePos and then moves that point to the
 * pointer, so no distance counts twice. With no press held, ReturnToRest levels the board if the
 * saved setting is on. Signed lets the limits work on angles given as 0 to 360.
 */
#include "play/PieceRotateController.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "play/GameController.h"
#include "save/SaveData.h"

namespace {

// An angle in (-180, 180].
float Signed(float degrees) {
    // The remainder lies between -360 and 360, so one correction is enough: 350 becomes -10 and
    // -190 becomes 170.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

}  // namespace

float PieceRotateController::ClampAngle(float degrees, float limit) {
    // The signed form is only for comparing: with a limit of 30, 325 counts as -35 and gives 330,
    // while 350 is returned unchanged.
    const float a = Signed(degrees);
    if (a < -limit) return 360.0f - limit;
    if (a > limit) return limit;
    return degrees;
}

float PieceRotateController::TowardsZero(float degrees, float maxStep) {
    const float a = Signed(degrees);
    // The last step lands exactly on 0 instead of swinging past it; 350 with a step of 4 gives -6.
    if (std::fabs(a) <= maxStep) return 0.0f;
    return a > 0 ? a - maxStep : a + maxStep;
}

void PieceRotateController::DebugRotateReset() {
    if (targeObject) targeObject->transform().SetLocalEulerAngles({0, 0, 0});
}

void PieceRotateController::Update() {
    if (GameController::EditMode || !targeObject) return;
    // A second finger makes a pinch, and a drag on a zoomed board pans it: neither tilts.
    GameController* game = GameController::Instance();
    if (eng::Input::touchCount() > 1 || (game && game->gestures.Zoomed())) {
        // Forgetting the press means a finger left over from a pinch cannot go on tilting; that
        // takes a new press.
        isMouseDown = false;
        rotateThresholdFlg = false;
        return;
    }
    const glm::vec2 pointer = eng::Input::pointerPosition();
    if (eng::Input::GetPointerDown()) {
        // A press that begins on the interface is never marked as down, so dragging on from it
        // does not tilt the board.
        if (eng::Input::IsPointerOverUi()) return;
        isMouseDown = true;
        tapMousePos = glm::vec3(pointer, 0.0f);
        return;
    }
    if (eng::Input::GetPointerUp()) {
        isMouseDown = false;
        rotateThresholdFlg = false;
        return;
    }
    if (isMouseDown && eng::Input::GetPointer()) {
        Drag(pointer);
    } else if (!isMouseDown && SaveData::RotationAutoReset() == 1) {
        ReturnToRest();
    }
}

void PieceRotateController::Drag(glm::vec2 pointer) {
    const glm::vec3 current = targeObject->transform().localEulerAngles();
    glm::vec2 v = pointer - glm::vec2(tapMousePos);
    float nextX = current.x + v.y * swipeTurnSpeed * 0.01f;
    float nextZ = current.z - v.x * swipeTurnSpeed * 0.01f;
    // Crossing the threshold only starts the tilt. The origin moves to the pointer and the old
    // angles return, or a 16 pixel drag would make the board jump by 4.8 degrees.
    if (glm::length(v) > ThresholdPixels && !rotateThresholdFlg) {
        rotateThresholdFlg = true;
        tapMousePos = glm::vec3(pointer, 0.0f);
        rotateVecX = std::fabs(Signed(nextX)) > std::fabs(Signed(nextZ));
        nextX = current.x;
        nextZ = current.z;
    }
    if (!rotateThresholdFlg) return;
    nextX = ClampAngle(nextX, LimitRotateX);
    nextZ = ClampAngle(nextZ, LimitRotateZ);
    targeObject->transform().SetLocalEulerAngles(rotateVecX ? glm::vec3(nextX, 0, 0)
                                                            : glm::vec3(0, 0, nextZ));
    // With RotateAll on, both axes replace the single-axis result above, so rotateVecX matters
    // only when it is off.
    if (RotateAll) targeObject->transform().SetLocalEulerAngles({nextX, 0, nextZ});
    tapMousePos = glm::vec3(pointer, 0.0f);
}

void PieceRotateController::ReturnToRest() {
    const glm::vec3 current = targeObject->transform().localEulerAngles();
    // At 150 degrees per second a full tilt of 30 levels out in 0.2 seconds, whatever the frame
    // rate.
    const float step = ResetSpeed * eng::Time::deltaTime();
    const glm::vec3 rest{TowardsZero(current.x, step), 0.0f, TowardsZero(current.z, step)};
    targeObject->transform().SetLocalEulerAngles(rest);
}
