/*
 * Tracks the enabled cameras in one shared list and hands the projection work to CameraView.
 * OnEnable() and OnDisable() keep the list, from which main() and All() choose; the screen
 * conversions build a fresh view on each call, so they follow the current transform and fields.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Screen.h"

namespace eng {

namespace {

// The pointers are not owned: a camera has to leave through OnDisable() before it is destroyed.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

CameraView Camera::View() const {
    CameraView view;
    view.world = transform().WorldMatrix();
    view.fieldOfView = fieldOfView;
    view.nearClip = nearClipPlane;
    view.farClip = farClipPlane;
    view.lensZoom = lensZoom;
    view.lensShift = lensShift;
    view.viewport = rect;
    view.clearColor = clearColor;
    view.background = backgroundColor;
    return view;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
    return View().ScreenPointToRay(screenPoint, glm::vec2(Screen::width(), Screen::height()));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    return View().WorldToScreenPoint(worldPoint, glm::vec2(Screen::width(), Screen::height()));
}

Camera* Camera::main() {
    const auto& cameras = Registry();
    for (Camera* camera : cameras) {
        if (camera->object()->CompareTag("MainCamera")) return camera;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

// Sorts a copy, because main() relies on the list's enabling order. Cameras of equal depth keep
// that order too.
std::vector<Camera*> Camera::All() {
    std::vector<Camera*> cameras = Registry();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

void Camera::OnEnable() {
    Registry().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace eng
