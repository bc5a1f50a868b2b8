#pragma once

#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Engine;

// Queries against the active colliders, and the trigger contacts checked once per frame.
class Physics {
  public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest collider the ray meets within maxDistance; triggers count unless hitTriggers is false.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity,
                                             bool hitTriggers = true);

    // Hooks the trigger check into the engine's frame (after LateUpdate). Returns the system handle.
    static int Install(Engine& engine);
    // Compares the overlaps of trigger colliders with the previous check and calls OnTriggerEnter /
    // OnTriggerExit on the components of both objects for each contact that began or ended.
    static void UpdateTriggers();
    // Forgets the remembered contacts (a new scene, a new engine).
    static void ResetTriggers();
};

}  // namespace eng
