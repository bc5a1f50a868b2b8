/*
 * Places an element over a 3D point by going from world to screen to the parent's local space each
 * frame. Awake finds the parent's rectangle that LateUpdate needs for the last step.
 */
#include "uikit/FollowObject.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

void FollowObject::Awake() {
    // A rectangle assigned beforehand wins over the own parent's.
    if (parentRectTrans) return;
    if (eng::Object* parent = object()->parent())
        parentRectTrans = parent->GetComponent<eng::RectTransform>();
}

void FollowObject::LateUpdate() {
    eng::Object* target = targetTrans.Get();
    eng::RectTransform* parentRect = parentRectTrans.Get();
    eng::Camera* camera = eng::Camera::main();
    // With any of the three missing, the element stays where it was last put.
    if (!target || !parentRect || !camera) return;
    glm::vec3 screen = camera->WorldToScreenPoint(target->transform().position() + offset);
    glm::vec2 local = parentRect->ScreenToLocal(glm::vec2(screen));
    transform().SetLocalPosition({local.x, local.y, 0.f});
    // The layout places the element from its anchored position: keep it where it was put.
    if (auto* ownRect = object()->GetComponent<eng::RectTransform>()) ownRect->AdoptLocalPosition();
}

void FollowObject::OnCloned(const eng::CloneMap& map) {
    map.Remap(targetTrans);
    map.Remap(parentRectTrans);
}
