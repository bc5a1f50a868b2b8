#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

// Keeps a UI element over a point of the 3D scene (an object's position plus an offset), as the main
// camera shows it, after every frame's movement.
class FollowObject : public eng::Clonable<FollowObject> {
  public:
    eng::Ref<eng::Object> targetTrans;
    glm::vec3 offset{0.f};
    eng::Ref<eng::RectTransform> parentRectTrans;  // the own parent's rectangle, taken at creation

    FollowObject() = default;
    FollowObject(const FollowObject& other) = default;

    void Awake() override;
    void LateUpdate() override;
    void OnCloned(const eng::CloneMap& map) override;
};
