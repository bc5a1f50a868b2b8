/*
 * Maps each animated property to the component that holds it. Each call resolves the path from the
 * root again and looks up the component it needs, so nothing is cached and objects or components
 * may change between calls. GetFloat and SetFloat must agree on where a property lives, because a
 * cross-fade reads its start value through one and writes the blend through the other.
 */
#include "engine/anim/ObjectAnimationTarget.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
// Gives a component index, such as 1 for ScaleY counted from ScaleX. It relies on the enumerators
// of each group being consecutive, in x, y, z or r, g, b, a order.
int Axis(AnimProperty property, AnimProperty first) {
    return static_cast<int>(property) - static_cast<int>(first);
}
}  // namespace

Object* ObjectAnimationTarget::Resolve(const std::string& path) const {
    if (!root_) return nullptr;
    return path.empty() ? root_ : root_->Find(path);
}

std::optional<float> ObjectAnimationTarget::GetFloat(const std::string& path, AnimProperty property) {
    Object* object = Resolve(path);
    if (!object) return std::nullopt;
    Transform& t = object->transform();
    switch (property) {
        case AnimProperty::PositionX:
        case AnimProperty::PositionY:
            // Only x and y have an anchored counterpart; z is read from the local position even on
            // a UI element.
            if (auto* rect = object->GetComponent<RectTransform>())
                return rect->anchoredPosition()[Axis(property, AnimProperty::PositionX)];
            return t.localPosition()[Axis(property, AnimProperty::PositionX)];
        case AnimProperty::PositionZ:
            return t.localPosition().z;
        case AnimProperty::ScaleX:
        case AnimProperty::ScaleY:
        case AnimProperty::ScaleZ:
            return t.localScale()[Axis(property, AnimProperty::ScaleX)];
        case AnimProperty::RotationX:
        case AnimProperty::RotationY:
        case AnimProperty::RotationZ:
            return t.localEulerAngles()[Axis(property, AnimProperty::RotationX)];
        case AnimProperty::ColorR:
        case AnimProperty::ColorG:
        case AnimProperty::ColorB:
        case AnimProperty::ColorA:
            if (auto* graphic = object->GetComponent<Graphic>())
                return graphic->color[Axis(property, AnimProperty::ColorR)];
            // No value, as opposed to zero, tells a cross-fade that there is nothing to blend
            // from.
            return std::nullopt;
        case AnimProperty::GroupAlpha:
            if (auto* group = object->GetComponent<CanvasGroup>()) return group->alpha;
            // An object without a group counts as fully opaque, so a fade can start from 1 before
            // SetFloat has added the group.
            return 1.0f;
        case AnimProperty::Active:
            return object->activeSelf() ? 1.0f : 0.0f;
    }
    return std::nullopt;
}

void ObjectAnimationTarget::SetFloat(const std::string& path, AnimProperty property, float value) {
    Object* object = Resolve(path);
    if (!object) return;
    Transform& t = object->transform();
    switch (property) {
        case AnimProperty::PositionX:
        case AnimProperty::PositionY: {
            int axis = Axis(property, AnimProperty::PositionX);
            if (auto* rect = object->GetComponent<RectTransform>()) {
                // Each call carries one axis, so the whole vector is read, changed in one
                // component and written back, which leaves the other axes as they were. The
                // position, scale and rotation cases below work the same way.
                glm::vec2 at = rect->anchoredPosition();
                at[axis] = value;
                rect->SetAnchoredPosition(at);
            } else {
                glm::vec3 at = t.localPosition();
                at[axis] = value;
                t.SetLocalPosition(at);
            }
            break;
        }
        case AnimProperty::PositionZ: {
            glm::vec3 at = t.localPosition();
            at.z = value;
            t.SetLocalPosition(at);
            break;
        }
        case AnimProperty::ScaleX:
        case AnimProperty::ScaleY:
        case AnimProperty::ScaleZ: {
            glm::vec3 scale = t.localScale();
            scale[Axis(property, AnimProperty::ScaleX)] = value;
            t.SetLocalScale(scale);
            break;
        }
        case AnimProperty::RotationX:
        case AnimProperty::RotationY:
        case AnimProperty::RotationZ: {
            glm::vec3 euler = t.localEulerAngles();
            euler[Axis(property, AnimProperty::RotationX)] = value;
            t.SetLocalEulerAngles(euler);
            break;
        }
        case AnimProperty::ColorR:
        case AnimProperty::ColorG:
        case AnimProperty::ColorB:
        case AnimProperty::ColorA:
            // Unlike the canvas group below, a missing graphic is not added, and the colour is
            // dropped.
            if (auto* graphic = object->GetComponent<Graphic>())
                graphic->color[Axis(property, AnimProperty::ColorR)] = value;
            break;
        case AnimProperty::GroupAlpha: {
            auto* group = object->GetComponent<CanvasGroup>();
            if (!group) group = object->AddComponent<CanvasGroup>();
            group->alpha = value;
            break;
        }
        case AnimProperty::Active: {
            // Curves carry floats, so 0.5 and above means active.
            bool active = value >= 0.5f;
            // A clip writes this value every frame; the comparison limits SetActive to real
            // changes.
            if (object->activeSelf() != active) object->SetActive(active);
            break;
        }
    }
}

void ObjectAnimationTarget::SetSprite(const std::string& path, const std::string& spriteName) {
    Object* object = Resolve(path);
    if (!object) return;
    // Only the name is stored here; an object without an image ignores it.
    if (auto* image = object->GetComponent<Image>()) image->sprite = spriteName;
}

}  // namespace eng
