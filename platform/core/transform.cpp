/*
 * Keeps position, rotation and scale relative to the parent and derives world values by walking up
 * the parents on each call. Nothing is cached, so a moved parent shows at once in its children, at
 * a cost that grows with depth. World setters convert back into the parent's space before storing.
 */
#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/object.h"

namespace engine {

// Scale applies first, then rotation, then translation: with scale 2 and position (1,0,0), the
// unrotated local point (1,0,0) lands at (3,0,0).
glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorld() const {
  const SceneObject* parent = owner_.parent();
  return parent ? parent->transform().localToWorld() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const {
  const SceneObject* parent = owner_.parent();
  return parent ? parent->transform().transformPoint(localPosition) : localPosition;
}

// Under an unrotated parent at (10,0,0) with scale 2, world (14,0,0) is stored as (2,0,0).
void Transform::setPosition(Vec3 world) {
  const SceneObject* parent = owner_.parent();
  localPosition = parent ? parent->transform().inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  const SceneObject* parent = owner_.parent();
  return parent ? parent->transform().rotation() * localRotation : localRotation;
}

// Normalised so that rounding does not build up over repeated turns.
void Transform::setRotation(Quat world) {
  const SceneObject* parent = owner_.parent();
  localRotation = glm::normalize(parent ? glm::inverse(parent->transform().rotation()) * world : world);
}

// Multiplies scales component by component and takes no account of rotations between the levels.
Vec3 Transform::lossyScale() const {
  const SceneObject* parent = owner_.parent();
  return parent ? parent->transform().lossyScale() * localScale : localScale;
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 dir = worldTarget - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation is kept.
  if (glm::dot(dir, dir) > 1e-12f) setRotation(lookRotation(dir, worldUp));
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
  const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    localRotation = glm::normalize(localRotation * q);
  else
    setRotation(q * rotation());
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
  const Quat q = quatFromEuler(eulerDegrees);
  if (space == Space::Self)
    localRotation = glm::normalize(localRotation * q);
  else
    setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::translate(Vec3 offset, Space space) {
  setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1)); }

// Needs an invertible matrix, so no scale up the chain may be zero.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1));
}

}  // namespace engine
