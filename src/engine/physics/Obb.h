#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/physics/Ray.h"

namespace eng {

// An oriented box: a box of `size` around `centre` in a local space placed in the world by `world`
// (which may rotate and scale).
struct Obb {
    glm::mat4 world{1.0f};
    glm::vec3 centre{0.0f};
    glm::vec3 size{1.0f};

    // The world distance along the ray to where it enters the box (0 when it starts inside), or
    // nothing when it misses or the box is degenerate.
    std::optional<float> Intersect(const Ray& ray) const;
    // True when the two boxes overlap (touching counts), by the separating axis test.
    bool Overlaps(const Obb& other) const;
    // The outward normal of the face nearest to a world point on the box's surface.
    glm::vec3 NormalAt(const glm::vec3& worldPoint) const;
};

}  // namespace eng
