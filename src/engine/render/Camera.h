#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"
#include "engine/render/CameraView.h"

namespace eng {

// A perspective camera on its object: it looks along the object's forward (+Z) axis, so moving
// or tilting the parents moves and tilts the view. Cameras draw in order of `depth`.
class Camera : public Clonable<Camera> {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // The picture magnified about the viewport's centre and shifted in viewport halves (see CameraView).
    float lensZoom = 1.0f;
    glm::vec2 lensShift{0.0f};
    ViewportRect rect;  // fractions of the screen, from the bottom-left
    bool clearColor = true;
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    float depth = 0.0f;
    // Objects whose layer bit is in the mask are drawn.
    unsigned cullingMask = ~0u;

    Camera() = default;
    Camera(const Camera& other) = default;

    CameraView View() const;
    // Screen points in pixels from the bottom-left of the screen (as Input reports them).
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;

    // The enabled camera tagged "MainCamera", else the first enabled one; null when there is none.
    static Camera* main();
    // Enabled cameras on active objects, by depth.
    static std::vector<Camera*> All();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
