#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Object;

// Position, rotation and scale of an object relative to its parent.
//
// Coordinates are left-handed with +X right, +Y up and +Z forward (away from the viewer), and Euler
// angles are degrees applied in Z, X, Y order, so layouts written for the usual game-engine convention
// carry over unchanged. The renderer converts to OpenGL's right-handed clip space.
class Transform {
  public:
    explicit Transform(Object* owner) : owner_(owner) {}

    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position) { localPosition_ = position; }
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation) { localRotation_ = rotation; }
    glm::vec3 localEulerAngles() const { return EulerFromQuaternion(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = QuaternionFromEuler(degrees); }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale) { localScale_ = scale; }

    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& worldPosition);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& worldRotation);
    glm::vec3 eulerAngles() const { return EulerFromQuaternion(rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuaternionFromEuler(degrees)); }
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    Object* object() const { return owner_; }

    static glm::quat QuaternionFromEuler(const glm::vec3& degrees);
    // Angles in [0, 360), matching QuaternionFromEuler.
    static glm::vec3 EulerFromQuaternion(const glm::quat& rotation);

  private:
    friend class Object;
    Object* owner_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
};

}  // namespace eng
