/*
 * Runs a one-time supply drop in two stages. The shot, dropshouldspawn, plays and clones the
 * effects and sets hasfired; from then on update counts droprealse down and raises shouldspawn
 * once it reaches zero. The crate follows from the number start draws, and ho keeps the drop from
 * happening again.
 */
#include "loot/flare_gun.h"

#include "loot/clone_at.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/effects/particle_system.h"
#include "platform/effects/timed_removal.h"

namespace isledrop {

namespace {

constexpr int kCrateChoices = 6;  // two numbers for each of the three crate kinds

// Also enables the effect's TimedRemoval when it has one; an unset effect is skipped.
void startWithRemoval(const engine::Ref<engine::ParticleSystem>& effect) {
  engine::ParticleSystem* e = effect.get();
  if (!e) return;
  e->play();
  if (auto* removal = e->getComponent<engine::TimedRemoval>()) removal->setEnabled(true);
}

const engine::SceneObject* objectOf(const engine::Ref<engine::ParticleSystem>& effect) {
  const engine::ParticleSystem* e = effect.get();
  return e ? &e->object() : nullptr;
}

}  // namespace

void flaregun::start() {
  // Stored as a float, but whole numbers this small convert exactly, so chosenCrate can compare
  // with ==.
  randomdecide = static_cast<float>(random().wholeNumber(kCrateChoices));
  if (engine::ParticleSystem* s = smoke.get()) s->play();
  if (engine::ParticleSystem* f = flare.get()) f->play();
}

void flaregun::dropshouldspawn() {
  if (auto* animator = engine::componentOn<engine::Animator>(remy)) animator->play("fire");
  engine::setActive(audcont, true);
  if (engine::SceneObject* button = dropbtn.get()) scene().destroy(*button);
  hasfired = true;
  // Both effects are started before they are copied, so each clone is taken from an effect already
  // told to play and with its removal enabled.
  startWithRemoval(smoke);
  startWithRemoval(flare);
  cloneAt(objectOf(smoke), smoketransfornm.get());
  cloneAt(objectOf(flare), airdroptransfornm.get());
}

// The drop is checked before the countdown, so the crate comes the frame after the delay ends.
void flaregun::update() {
  // With no flare owned the drop waits: shouldspawn stays true and the crate comes once flareno
  // reaches 1. The lasting guard is ho, because the end of this method sets shouldspawn again in
  // the same frame it was cleared.
  if (flareno >= 1 && shouldspawn && !ho) {
    cloneAt(chosenCrate(), airdroptransfornm.get());
    shouldspawn = false;
    ho = true;
  }
  // With droprealse at 10 and frames of 0.5 s, the 20th frame after the shot brings it to 0 and
  // sets shouldspawn, and the 21st clones the crate.
  if (hasfired) droprealse -= time().deltaTime();
  if (droprealse <= 0) shouldspawn = true;
}

// Compared as drawn, never converted: a value no draw gives names no crate.
const engine::SceneObject* flaregun::chosenCrate() const {
  // Each kind answers to two numbers three apart: 2 and 5 both give airdrop1. The initial 0 gives
  // null, for which cloneAt makes nothing.
  if (randomdecide == 1 || randomdecide == 4) return airdrop.get();
  if (randomdecide == 2 || randomdecide == 5) return airdrop1.get();
  if (randomdecide == 3 || randomdecide == 6) return airdrop2.get();
  return nullptr;
}

void registerFlareGunTypes(engine::TypeRegistry& registry) {
  registry.add<flaregun>("flaregun")
      .field("flareno", &flaregun::flareno, "flares owned; raised by the flare loot, never lowered")
      .field("remy", &flaregun::remy, "the character, whose animator plays \"fire\"")
      .field("smoke", &flaregun::smoke, "the shot's smoke, cloned at smoketransfornm")
      .field("flare", &flaregun::flare, "the shot's flare, cloned at the drop point")
      .field("droprealse", &flaregun::droprealse, "seconds from the shot to the drop")
      .field("shouldspawn", &flaregun::shouldspawn, "the delay has run out")
      .field("dropbtn", &flaregun::dropbtn, "the fire button, removed by the shot")
      .field("audcont", &flaregun::audcont, "the shot's sound, shown at the shot")
      .field("airdrop", &flaregun::airdrop, "template: crate kind 1")
      .field("airdrop1", &flaregun::airdrop1, "template: crate kind 2")
      .field("airdrop2", &flaregun::airdrop2, "template: crate kind 3")
      .field("randomdecide", &flaregun::randomdecide, "1 to 6, drawn before the first frame: the crate kind")
      .field("hasfired", &flaregun::hasfired, "the flare has been fired")
      .field("smoketransfornm", &flaregun::smoketransfornm, "where the smoke clone goes")
      .field("airdroptransfornm", &flaregun::airdroptransfornm, "the drop point, of the flare clone and the crate")
      .field("ho", &flaregun::ho, "the drop has happened")
      .op("dropshouldspawn", &flaregun::dropshouldspawn);
}

}  // namespace isledrop
