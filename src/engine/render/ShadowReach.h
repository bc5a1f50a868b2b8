#pragma once

#include <array>
#include <glm/glm.hpp>

namespace eng {

// Where in the world a shadow caster can shade: the caster's box swept along the light until it
// leaves the box that holds every surface drawn. A surface nearer the light than the caster, or off
// to its side, keeps its shade when the caster moves, so a change of the caster touches only the
// pixels this sweep covers on screen.
class ShadowReach {
  public:
    // `low` and `high` bound the caster in the world, `direction` is the way the light travels, and
    // `worldLow` and `worldHigh` bound every surface. The corners of the caster's box followed by the
    // same corners at the far end of the sweep (which contain the sweep between them).
    static std::array<glm::vec3, 16> Corners(const glm::vec3& low, const glm::vec3& high,
                                             const glm::vec3& direction, const glm::vec3& worldLow,
                                             const glm::vec3& worldHigh);
};

}  // namespace eng
