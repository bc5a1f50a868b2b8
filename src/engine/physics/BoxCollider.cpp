/*
 * Keeps one list of raw pointers to enabled colliders for the whole program; OnEnable adds to it
 * and OnDisable removes, so a collider must be disabled before it is destroyed.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace eng {

namespace {

std::vector<BoxCollider*>& Registry() {
    static std::vector<BoxCollider*> colliders;
    return colliders;
}

}  // namespace

Obb BoxCollider::WorldBox() const {
    return Obb{transform().WorldMatrix(), center, size};
}

const std::vector<BoxCollider*>& BoxCollider::Active() {
    return Registry();
}

void BoxCollider::OnEnable() {
    Registry().push_back(this);
}

void BoxCollider::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace eng
