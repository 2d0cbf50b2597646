/*
 * Runs the two halves of a supply drop. One component integrates a crate's fall each frame and
 * reacts to the ground; the other draws a number in start, activates the matching crate in update
 * and orders its own object destroyed. They share no state: the second only switches a crate on.
 */
#include "loot/airdrop.h"

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/effects/particle_system.h"
#include "platform/physics/character_controller.h"

namespace isledrop {

namespace {

constexpr int kPlacedCrates = 5;
constexpr float kMapDropSeconds = 2;  // the map drop's object stays this long after its first frame

}  // namespace

// The vertical speed keeps growing on the ground: the controller's collision holds the crate.
void airdrop::update() {
  engine::CharacterController* controller = cc.get();
  // Read before this frame's move, so a landing made by that move is acted on in the next frame at
  // the earliest. The branch runs on every grounded frame, hence the checks inside it.
  if (controller && controller->isGrounded()) {
    if (engine::SceneObject* parachute = para.get()) scene().destroy(*parachute);
    // Started once; it plays on from there.
    if (engine::ParticleSystem* marker = smoke.get(); marker && !marker->isPlaying()) marker->play();
  }
  const float dt = time().deltaTime();
  // Velocity is updated before it is used: from rest, with gravity -10 and a frame of 0.1 s, the
  // speed becomes -1 and the crate moves by -0.1 in that same frame.
  mVelocity.y += mGravity * dt;
  if (controller) controller->move(mVelocity * dt);
}

// Whole numbers this small are exact in a float, so the equality test in drawnCrate is reliable.
void publicairdrop::start() { decider = static_cast<float>(random().wholeNumber(kPlacedCrates)); }

void publicairdrop::update() {
  // Stands before the guard, so the crate is switched on again every frame until this object goes,
  // while the removal is ordered once.
  engine::setActive(drawnCrate(), true);
  if (removalOrdered_) return;
  scene().destroy(object(), kMapDropSeconds);
  removalOrdered_ = true;
}

// Compared as drawn, never converted: a value no draw gives names no crate.
engine::Ref<engine::SceneObject> publicairdrop::drawnCrate() const {
  const engine::Ref<engine::SceneObject>* crates[kPlacedCrates] = {&airdrop1, &airdrop2, &airdrop3, &airdrop4,
                                                                   &airdrop5};
  // A decider of 3 returns crates[2], which is airdrop3; 0 or 2.5 matches nothing and falls
  // through to the empty reference.
  for (int number = 1; number <= kPlacedCrates; ++number)
    if (decider == static_cast<float>(number)) return *crates[number - 1];
  return {};
}

void registerAirdropTypes(engine::TypeRegistry& registry) {
  registry.add<airdrop>("airdrop")
      .field("cc", &airdrop::cc, "moves the crate with collision")
      .field("para", &airdrop::para, "the crate's parachute, removed on the ground")
      .field("smoke", &airdrop::smoke, "the ground marker, started on the ground")
      .field("mGravity", &airdrop::mGravity, "added to the vertical speed each second, units/s²; negative to fall")
      .field("mVelocity", &airdrop::mVelocity, "the crate's velocity, units/s");
  registry.add<publicairdrop>("publicairdrop")
      .field("airdrop1", &publicairdrop::airdrop1, "placed crate 1, inactive until drawn")
      .field("airdrop2", &publicairdrop::airdrop2, "placed crate 2")
      .field("airdrop3", &publicairdrop::airdrop3, "placed crate 3")
      .field("airdrop4", &publicairdrop::airdrop4, "placed crate 4")
      .field("airdrop5", &publicairdrop::airdrop5, "placed crate 5")
      .field("decider", &publicairdrop::decider, "1 to 5, drawn before the first frame: the crate switched on");
}

}  // namespace isledrop
