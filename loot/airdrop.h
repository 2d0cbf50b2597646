#pragma once
// Supply crates. `airdrop`, on every crate, placed or cloned, lets it fall under its own
// gravity through its character controller and, once on the ground, drops its parachute and
// starts its smoke marker. `publicairdrop` is the map's drop: when its object comes on, it
// switches on one of five placed crates, drawn before its first frame, and removes itself two
// seconds later.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class CharacterController;
class ParticleSystem;
}  // namespace engine

namespace isledrop {

class airdrop : public engine::Component {
 public:
  engine::Ref<engine::CharacterController> cc;  // moves the crate with collision
  engine::Ref<engine::SceneObject> para;        // the crate's parachute, removed on the ground
  engine::Ref<engine::ParticleSystem> smoke;    // the ground marker, started on the ground
  float mGravity = 0;                           // added to the vertical speed each second, units/s²; negative to fall
  engine::Vec3 mVelocity{0, 0, 0};              // the crate's velocity, units/s

  void update() override;
};

class publicairdrop : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> airdrop1;  // placed crate 1, inactive until drawn
  engine::Ref<engine::SceneObject> airdrop2;  // placed crate 2
  engine::Ref<engine::SceneObject> airdrop3;  // placed crate 3
  engine::Ref<engine::SceneObject> airdrop4;  // placed crate 4
  engine::Ref<engine::SceneObject> airdrop5;  // placed crate 5
  float decider = 0;                          // 1 to 5, drawn before the first frame: the crate switched on

  void start() override;
  void update() override;

 private:
  // The crate decider names; empty when it names none.
  engine::Ref<engine::SceneObject> drawnCrate() const;
  bool removalOrdered_ = false;  // the first frame's removal order is the one that counts
};

void registerAirdropTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
