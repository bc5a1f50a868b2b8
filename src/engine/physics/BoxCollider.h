#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Obb.h"

namespace eng {

// A box on its object (size and centre in the object's local space, following its world matrix)
// that ray casts hit; as a trigger it reports objects entering and leaving it.
class BoxCollider : public Clonable<BoxCollider> {
  public:
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
    bool isTrigger = false;

    BoxCollider() = default;
    BoxCollider(const BoxCollider& other)
        : Clonable(other), size(other.size), center(other.center), isTrigger(other.isTrigger) {}

    Obb WorldBox() const;

    // Colliders that are enabled on active objects, in the order they were enabled.
    static const std::vector<BoxCollider*>& Active();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
