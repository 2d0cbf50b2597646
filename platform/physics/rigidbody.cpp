/*
 * Passes velocity, force and sleep calls on a Rigidbody through its slot to the Bullet body the
 * physics world holds for it. Enabling joins the world; disabling, destroying or deleting leaves
 * it. Without a live Bullet body, velocity reads fall back to the stored values and pushes are
 * dropped. Pushes and sleep calls go through dynamicBody first, so they do nothing to a kinematic
 * body. movePosition and moveRotation only store a target here.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/object.h"
#include "platform/physics/world_impl.h"

namespace engine {

using physics_detail::toBt;
using physics_detail::toVec;

template <>
const EnumInfo& enumInfo<ForceMode>() {
  static const EnumInfo info{{{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}}};
  return info;
}

namespace {

// The Bullet body, when this one is in the world and moved by forces.
btRigidBody* dynamicBody(const Rigidbody& rb, physics_detail::BodySlot* slot) {
  if (!slot) return nullptr;
  btRigidBody* r = slot->world->liveBody(rb);
  return r && !r->isStaticOrKinematicObject() ? r : nullptr;
}

}  // namespace

// Disabling, destroying and deleting all end in removeBody, which clears slot_, so a body that
// goes through several of them is removed once.
Rigidbody::~Rigidbody() {
  if (slot_) slot_->world->removeBody(*this);
}

void Rigidbody::onEnable() { scene().system<PhysicsWorld>().impl().addBody(*this); }

void Rigidbody::onDisable() {
  if (slot_) slot_->world->removeBody(*this);
}

void Rigidbody::onDestroy() {
  if (slot_) slot_->world->removeBody(*this);
}

Vec3 Rigidbody::velocity() const {
  if (btRigidBody* r = slot_ ? slot_->world->liveBody(*this) : nullptr) return toVec(r->getLinearVelocity());
  return velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
  velocity_ = v;
  if (btRigidBody* r = dynamicBody(*this, slot_)) {
    r->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, so the new velocity would have no effect until
    // something else woke it.
    r->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* r = slot_ ? slot_->world->liveBody(*this) : nullptr) return toVec(r->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  if (btRigidBody* r = dynamicBody(*this, slot_)) {
    // The angular factor is 0 once freezeRotation has been applied, so a frozen body takes no spin
    // from here.
    r->setAngularVelocity(toBt(w) * r->getAngularFactor());
    r->activate(true);
  }
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (btRigidBody* r = slot_ ? slot_->world->liveBody(*this) : nullptr) return toVec(r->getCenterOfMassPosition());
  return transform().position();
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  btRigidBody* r = dynamicBody(*this, slot_);
  if (!r) return;  // kinematic bodies and bodies out of the world ignore forces
  r->activate(true);
  switch (mode) {
    case ForceMode::Force:
      r->applyCentralForce(toBt(force));
      break;
    case ForceMode::Acceleration:
      // Bullet multiplies a force by the inverse mass, so dividing by it cancels the mass: 3 m/s^2
      // on 2 kg becomes 3 / 0.5 = 6 N.
      r->applyCentralForce(toBt(force) / r->getInvMass());
      break;
    case ForceMode::Impulse:
      r->applyCentralImpulse(toBt(force));
      break;
    case ForceMode::VelocityChange:
      r->setLinearVelocity(r->getLinearVelocity() + toBt(force) * r->getLinearFactor());
      break;
  }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  btRigidBody* r = dynamicBody(*this, slot_);
  if (!r) return;
  r->activate(true);
  const btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force:
      r->applyTorque(t);
      break;
    case ForceMode::Acceleration: {
      // Torque is inertia times angular acceleration, and Bullet keeps only the inverse inertia,
      // so it is inverted back.
      const btMatrix3x3& inverseInertia = r->getInvInertiaTensorWorld();
      if (std::abs(inverseInertia.determinant()) > 1e-12f) r->applyTorque(inverseInertia.inverse() * t);
      break;
    }
    case ForceMode::Impulse:
      r->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      r->setAngularVelocity(r->getAngularVelocity() + t * r->getAngularFactor());
      break;
  }
}

void Rigidbody::addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier, ForceMode mode) {
  if (!dynamicBody(*this, slot_)) return;
  const Vec3 at = worldCenterOfMass();
  const float distance = glm::length(at - center);
  if (radius > 0 && distance > radius) return;
  // With radius 10, a body 4 away gets 1 - 4 / 10 = 0.6 of the force.
  const float share = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // Only the direction uses the lowered centre; the fall-off uses the real one. For a body at (1,
  // 0, 0), a centre at the origin and a modifier of 1, the push goes along (1, 1, 0).
  Vec3 dir = at - (center - Vec3(0, upwardsModifier, 0));
  const float length = glm::length(dir);
  // A body right on the apparent centre has no direction to be pushed in, and dividing by its
  // length would give NaN.
  dir = length > 1e-6f ? dir / length : kUp;
  addForce(dir * (force * share), mode);
}

void Rigidbody::movePosition(Vec3 position) { targetPosition_ = position; }

void Rigidbody::moveRotation(Quat rotation) { targetRotation_ = glm::normalize(rotation); }

bool Rigidbody::isSleeping() const {
  btRigidBody* r = dynamicBody(*this, slot_);
  return r && !r->isActive();
}

void Rigidbody::wakeUp() {
  if (btRigidBody* r = dynamicBody(*this, slot_)) r->activate(true);
}

void Rigidbody::sleep() {
  if (btRigidBody* r = dynamicBody(*this, slot_)) {
    // Clearing both velocities makes the body start from rest when it is woken again.
    r->setLinearVelocity(btVector3(0, 0, 0));
    r->setAngularVelocity(btVector3(0, 0, 0));
    r->setActivationState(ISLAND_SLEEPING);
  }
}

void registerRigidbodyTypes(TypeRegistry& registry) {
  registry.add<Rigidbody>("Rigidbody")
      .field("mass", &Rigidbody::mass, "kilograms").atLeast(0)
      .field("drag", &Rigidbody::drag, "velocity shrinks by 1 / (1 + drag * dt) each step").atLeast(0)
      .field("angularDrag", &Rigidbody::angularDrag, "angular velocity shrinks by 1 / (1 + angularDrag * dt) each step").atLeast(0)
      .field("useGravity", &Rigidbody::useGravity, "falls with the scene's gravity")
      .field("isKinematic", &Rigidbody::isKinematic,
             "Moved by its transform or movePosition, never by forces; pushes dynamic bodies it meets.")
      .field("freezeRotation", &Rigidbody::freezeRotation, "the simulation never turns it")
      .op("wakeUp", &Rigidbody::wakeUp)
      .op("sleep", &Rigidbody::sleep);
}

}  // namespace engine
