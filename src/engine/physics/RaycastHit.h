#pragma once

#include <glm/glm.hpp>

namespace eng {

class BoxCollider;
class Object;

// Where a ray met a collider.
struct RaycastHit {
    BoxCollider* collider = nullptr;
    Object* object = nullptr;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

}  // namespace eng
