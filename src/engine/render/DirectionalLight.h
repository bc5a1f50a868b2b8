#pragma once

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace eng {

// The sun of a scene: the direction its light travels, its colour, the sky/ground ambient and how
// dark its shadows fall.
struct DirectionalLight {
    glm::vec3 direction = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));
    Color color = Color(1.0f, 0.94f, 0.84f);
    float intensity = 0.85f;
    Color skyAmbient = Color(0.56f, 0.55f, 0.56f);
    Color groundAmbient = Color(0.32f, 0.28f, 0.26f);
    bool shadows = true;
    float shadowStrength = 0.65f;
};

}  // namespace eng
