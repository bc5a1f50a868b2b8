/*
 * Answers ray, overlap and normal queries on boxes placed by a matrix. The ray test moves the ray
 * into the box's local space, where the faces line up with the axes. The overlap and normal
 * queries instead use ToWorld to turn the box into a centre, unit axes and half extents in world
 * space.
 */
#include "engine/physics/Obb.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// World centre, three unit axes and half extents along them.
struct WorldBox {
    glm::vec3 centre;
    glm::vec3 axes[3];
    glm::vec3 half;
};

WorldBox ToWorld(const Obb& box) {
    WorldBox out;
    out.centre = glm::vec3(box.world * glm::vec4(box.centre, 1.0f));
    for (int i = 0; i < 3; ++i) {
        glm::vec3 axis = glm::vec3(box.world[i]);
        float length = glm::length(axis);
        // A collapsed axis becomes zero instead of being divided by zero; Overlaps then skips it.
        out.axes[i] = length > 0.0f ? axis / length : glm::vec3(0.0f);
        out.half[i] = std::abs(box.size[i]) * 0.5f * length;
    }
    return out;
}

// Half the length of the box's shadow on a unit axis.
float Projection(const WorldBox& box, const glm::vec3& axis) {
    return box.half.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.half.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.half.z * std::abs(glm::dot(box.axes[2], axis));
}

}  // namespace

std::optional<float> Obb::Intersect(const Ray& ray) const {
    // A flattened matrix has no usable inverse.
    if (std::abs(glm::determinant(glm::mat3(world))) < 1e-12f) return std::nullopt;
    const glm::mat4 toLocal = glm::inverse(world);
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 low = centre - glm::abs(size) * 0.5f, high = centre + glm::abs(size) * 0.5f;
    // Slabs, in local units of the ray parameter; the parameter is the same in world units because
    // the direction was mapped, not renormalised.
    float enter = 0.0f, leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-12f) {
            // A ray parallel to this pair of faces never crosses them, so it misses unless it
            // starts between them.
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return std::nullopt;
            continue;
        }
        float t1 = (low[axis] - origin[axis]) / direction[axis];
        float t2 = (high[axis] - origin[axis]) / direction[axis];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        // Since enter starts at 0, a box wholly behind the origin has a negative leave and ends
        // here.
        if (enter > leave) return std::nullopt;
    }
    // With direction (2, 0, 0) from x = -5, an unscaled box of size 2 at the origin is entered at
    // parameter 2, which is 4 units away.
    return enter * glm::length(ray.direction);
}

bool Obb::Overlaps(const Obb& other) const {
    const WorldBox a = ToWorld(*this), b = ToWorld(other);
    const glm::vec3 between = b.centre - a.centre;
    auto separated = [&](const glm::vec3& axis) {
        if (glm::dot(axis, axis) < 1e-10f) return false;  // parallel edges give no axis
        const glm::vec3 unit = glm::normalize(axis);
        return std::abs(glm::dot(between, unit)) > Projection(a, unit) + Projection(b, unit) + 1e-6f;
    };
    for (int i = 0; i < 3; ++i) {
        if (separated(a.axes[i]) || separated(b.axes[i])) return false;
    }
    // Two boxes can be apart edge to edge with no face normal separating them, so the edge cross
    // products are needed too.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (separated(glm::cross(a.axes[i], b.axes[j]))) return false;
        }
    }
    return true;
}

glm::vec3 Obb::NormalAt(const glm::vec3& worldPoint) const {
    const WorldBox box = ToWorld(*this);
    const glm::vec3 offset = worldPoint - box.centre;
    int best = 0;
    float bestRatio = -1.0f;
    for (int i = 0; i < 3; ++i) {
        // Dividing by the half extent finds the nearest face of a long box: with halves (10, 1,
        // 1), offset (9, 1, 0) gives 0.9 and 1, so y wins.
        float ratio = box.half[i] > 0 ? std::abs(glm::dot(offset, box.axes[i])) / box.half[i] : 0.0f;
        if (ratio > bestRatio) {
            bestRatio = ratio;
            best = i;
        }
    }
    return glm::dot(offset, box.axes[best]) < 0 ? -box.axes[best] : box.axes[best];
}

}  // namespace eng
