#pragma once

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace eng {

class Texture;

// How a mesh looks: a main texture (or a rectangle of an atlas) tinted by a colour. Faces of the
// mesh marked as sides take `sideRect` of the same texture.
struct Material {
    const Texture* mainTexture = nullptr;  // white when null
    glm::vec4 mainRect{0.0f, 0.0f, 1.0f,
                       1.0f};  // x, y, width, height in texture fractions, from the top-left
    glm::vec4 sideRect{0.0f, 0.0f, 1.0f, 1.0f};
    Color color = Color::White();
    bool castShadows = true;
};

}  // namespace eng
