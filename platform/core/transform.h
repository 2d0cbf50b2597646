/*
 * Holds a scene object's placement as three plain public fields relative to the parent. The
 * world-space Euler and direction helpers store nothing: they go through rotation() and
 * setRotation() on each call, so they follow whatever those two make of the local fields.
 */
#pragma once
// Position, rotation and scale of a scene object relative to its parent.
#include <glm/mat4x4.hpp>

#include "platform/core/math.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  Vec3 localPosition{0, 0, 0};
  // The first component is w, so the default is the identity, no turn.
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1, 1, 1};

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation); }
  void setLocalEulerAngles(Vec3 degrees) { localRotation = quatFromEuler(degrees); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  void lookAt(Vec3 worldTarget, Vec3 worldUp = kUp);
  void rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void translate(Vec3 offset, Space space = Space::Self);

  glm::mat4 localToWorld() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  // Undoes the rotation only; position and scale play no part, so a direction keeps its length.
  Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

  SceneObject& object() const { return owner_; }

 private:
  glm::mat4 localMatrix() const;
  // Held by reference, so the owner must outlive its transform.
  SceneObject& owner_;
};

}  // namespace engine
