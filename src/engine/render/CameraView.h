#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Ray.h"
#include "engine/render/Color.h"
#include "engine/render/ViewportRect.h"

namespace eng {

// What a perspective camera needs to draw: where it is (its object's world matrix; it looks along
// its local +Z with +Y up, so parents move and tilt it), its lens and where on screen it draws.
struct CameraView {
    glm::mat4 world{1.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // A magnification of the picture about the viewport's centre, then a shift in viewport halves
    // (normalised device units): the view is zoomed as a photo is, without moving the eye.
    float lensZoom = 1.0f;
    glm::vec2 lensShift{0.0f};
    ViewportRect viewport;
    bool clearColor = true;
    Color background = Color::FromBytes(49, 77, 121);

    glm::mat4 View() const;
    glm::mat4 Projection(float aspect) const;
    glm::vec3 Position() const { return glm::vec3(world[3]); }

    // The ray from the camera through a screen point given in pixels from the screen's bottom-left,
    // on a screen of the given pixel size (the viewport's fraction of it is taken into account).
    Ray ScreenPointToRay(const glm::vec2& screenPoint, const glm::vec2& screenSize) const;
    // The screen point (pixels from the bottom-left) of a world point; z is the distance along the view.
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint, const glm::vec2& screenSize) const;
};

}  // namespace eng
