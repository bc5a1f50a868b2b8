#include "engine/render/ShadowReach.h"

#include <algorithm>
#include <limits>

namespace eng {

std::array<glm::vec3, 16> ShadowReach::Corners(const glm::vec3& low, const glm::vec3& high,
                                               const glm::vec3& direction, const glm::vec3& worldLow,
                                               const glm::vec3& worldHigh) {
    std::array<glm::vec3, 16> corners;
    for (int corner = 0; corner < 8; ++corner) {
        corners[corner] = {(corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                           (corner & 4) ? high.z : low.z};
    }
    // How far along the light each corner goes before it leaves the world's box, per side of the
    // box; no point of the caster's box goes further than the least of the farthest corners' runs.
    float run = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0f) continue;
        const float side = direction[axis] > 0.0f ? worldHigh[axis] : worldLow[axis];
        float farthest = 0.0f;
        for (int corner = 0; corner < 8; ++corner)
            farthest = std::max(farthest, (side - corners[corner][axis]) / direction[axis]);
        run = std::min(run, farthest);
    }
    if (run == std::numeric_limits<float>::max()) run = 0.0f;
    for (int corner = 0; corner < 8; ++corner) corners[8 + corner] = corners[corner] + direction * run;
    return corners;
}

}  // namespace eng
