/*
 * Stores position, rotation and scale relative to the parent and works out world values on each
 * call by walking up the parent chain. Nothing is cached, so a moved parent carries its children
 * along without any update, at a cost that grows with depth. The world setters convert their
 * argument into the parent's space before storing it.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace eng {
namespace {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.f);
    if (wrapped < 0.f) wrapped += 360.f;
    // Brings -90 to 270. A tiny negative angle plus 360 can round to 360 itself, which this turns
    // into 0 to keep the result below 360.
    if (wrapped >= 359.9999f) wrapped = 0.f;
    return wrapped;
}

const Transform* ParentTransform(const Object* owner) {
    Object* parent = owner ? owner->parent() : nullptr;
    return parent ? &parent->transform() : nullptr;
}

}  // namespace

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 matrix = glm::translate(glm::mat4(1.f), localPosition_);
    // Points are scaled first, then rotated, then moved, since the rightmost factor applies first.
    matrix *= glm::mat4_cast(localRotation_);
    return glm::scale(matrix, localScale_);
}

glm::mat4 Transform::WorldMatrix() const {
    const Transform* parent = ParentTransform(owner_);
    return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::position() const {
    const Transform* parent = ParentTransform(owner_);
    return parent ? glm::vec3(parent->WorldMatrix() * glm::vec4(localPosition_, 1.f)) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    const Transform* parent = ParentTransform(owner_);
    // Inverting the parent's matrix requires that no ancestor has a zero scale on any axis.
    localPosition_ = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
}

glm::quat Transform::rotation() const {
    const Transform* parent = ParentTransform(owner_);
    return parent ? parent->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    const Transform* parent = ParentTransform(owner_);
    // With the parent turned 90 degrees about Y, a world turn of 120 about Y is stored as 30.
    localRotation_ = parent ? glm::inverse(parent->rotation()) * worldRotation : worldRotation;
}

glm::vec3 Transform::lossyScale() const {
    const Transform* parent = ParentTransform(owner_);
    // A product per axis, so it cannot express the skew that a rotated child gets under an
    // unevenly scaled parent.
    return parent ? parent->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.f));
}

glm::quat Transform::QuaternionFromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Z first, then X, then Y.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::EulerFromQuaternion(const glm::quat& rotation) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m = Ry * Rx * Rz; column-major: m[col][row].
    float sinX = -m[2][1];
    // Rounding can push the value just past 1, where asin returns NaN.
    sinX = glm::clamp(sinX, -1.f, 1.f);
    float x = std::asin(sinX);
    float y, z;
    // Both arguments of each atan2 below carry the factor cos X, which cancels out but nears zero
    // close to 90 degrees. The limit switches over at about 89.74 degrees.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold Z into Y.
        y = std::atan2(-m[0][2], m[0][0]);
        // Y and Z turn about the same axis here, so only their combination is known: X 90, Y 50, Z
        // 20 comes back as 90, 30, 0, which is the same orientation.
        z = 0.f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

}  // namespace eng
