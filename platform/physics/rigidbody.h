#pragma once
// A rigid body: its object's colliders (and those of children without a body of their own)
// form one compound shape that the simulation moves; poses are written back to the
// transform after every physics step.
#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

namespace physics_detail {
struct BodySlot;
class WorldImpl;
}  // namespace physics_detail

enum class ForceMode {
  Force,          // mass * distance / time^2, over the next step
  Acceleration,   // distance / time^2, over the next step, whatever the mass
  Impulse,        // mass * distance / time, now
  VelocityChange  // distance / time, now, whatever the mass
};
template <>
const EnumInfo& enumInfo<ForceMode>();

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass = 1.0f;          // kilograms
  float drag = 0.0f;          // velocity shrinks by 1 / (1 + drag * dt) each step
  float angularDrag = 0.05f;  // angular velocity shrinks by 1 / (1 + angularDrag * dt) each step
  bool useGravity = true;     // falls with the scene's gravity
  // Moved by its transform or movePosition, never by forces; pushes dynamic bodies it meets.
  bool isKinematic = false;
  bool freezeRotation = false;  // the simulation never turns it

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second
  void setAngularVelocity(Vec3 w);
  Vec3 worldCenterOfMass() const;

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `center` along the line to the body's centre of mass, with the full
  // force at the centre falling linearly to nothing at `radius` (no fall-off when radius is
  // 0). upwardsModifier lowers the apparent centre, so the push lifts more.
  void addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);
  // The pose the body takes at the next physics step (a kinematic body sweeps there).
  void movePosition(Vec3 position);
  void moveRotation(Quat rotation);

  bool isSleeping() const;
  void wakeUp();
  void sleep();
  bool inWorld() const { return slot_ != nullptr; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class physics_detail::WorldImpl;
  physics_detail::BodySlot* slot_ = nullptr;
  // Kept while the body is out of the world, and handed to it when it joins.
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  std::optional<Vec3> targetPosition_;
  std::optional<Quat> targetRotation_;
};

void registerRigidbodyTypes(TypeRegistry& registry);

}  // namespace engine
