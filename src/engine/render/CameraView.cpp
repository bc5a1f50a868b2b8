/*
 * Turns a camera's placement and lens into matrices, and converts between screen pixels and world
 * space with them. Both conversions go through View() and Projection() and the same viewport
 * rectangle, so a zoomed or shifted picture still maps back to the right world points.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

glm::mat4 CameraView::View() const {
    // OpenGL's eye looks along -Z; ours along +Z, so mirror Z after undoing the camera's placement.
    glm::mat4 unscaled = world;
    // Scale on the object or its parents would otherwise resize the picture. A zero-length axis is
    // left alone to avoid dividing by zero.
    for (int axis = 0; axis < 3; ++axis) {
        float length = glm::length(glm::vec3(unscaled[axis]));
        if (length > 0.0f) unscaled[axis] /= length;
    }
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(unscaled);
}

glm::mat4 CameraView::Projection(float aspect) const {
    // Zoom comes first, then shift: a point at 0.5 with zoom 2 and shift 0.1 lands at 1.1, just
    // outside the view.
    const glm::mat4 lens = glm::translate(glm::mat4(1.0f), glm::vec3(lensShift, 0.0f)) *
                           glm::scale(glm::mat4(1.0f), glm::vec3(lensZoom, lensZoom, 1.0f));
    return lens *
           glm::perspective(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClip, farClip);
}

Ray CameraView::ScreenPointToRay(const glm::vec2& screenPoint, const glm::vec2& screenSize) const {
    const glm::vec2 viewportOrigin(viewport.x * screenSize.x, viewport.y * screenSize.y);
    const glm::vec2 viewportSize(viewport.width * screenSize.x, viewport.height * screenSize.y);
    Ray ray;
    ray.origin = Position();
    // An empty viewport has no point to convert, so the ray runs straight ahead from the eye.
    if (viewportSize.x <= 0.0f || viewportSize.y <= 0.0f) {
        ray.direction = glm::normalize(glm::vec3(world[2]));
        return ray;
    }
    // Maps the viewport to -1..1: in a full 400x800 viewport the point (100, 600) becomes (-0.5,
    // 0.5).
    const glm::vec2 ndc = (screenPoint - viewportOrigin) / viewportSize * 2.0f - 1.0f;
    const glm::mat4 inverse = glm::inverse(Projection(viewportSize.x / viewportSize.y) * View());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    // The ray starts on the near plane, not at the eye.
    ray.origin = glm::vec3(nearPoint);
    ray.direction = glm::normalize(glm::vec3(farPoint - nearPoint));
    return ray;
}

glm::vec3 CameraView::WorldToScreenPoint(const glm::vec3& worldPoint, const glm::vec2& screenSize) const {
    const glm::vec2 viewportOrigin(viewport.x * screenSize.x, viewport.y * screenSize.y);
    const glm::vec2 viewportSize(viewport.width * screenSize.x, viewport.height * screenSize.y);
    const glm::vec4 eye = View() * glm::vec4(worldPoint, 1.0f);
    glm::vec4 clip = Projection(viewportSize.y > 0 ? viewportSize.x / viewportSize.y : 1.0f) * eye;
    // w is zero for a point in the eye's own plane, where the division has no result. Points
    // behind the eye come out with a negative z.
    if (clip.w == 0.0f) return glm::vec3(viewportOrigin, 0.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec3(viewportOrigin + (ndc * 0.5f + 0.5f) * viewportSize, -eye.z);
}

}  // namespace eng
