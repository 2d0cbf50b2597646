/*
 * Implements the steps the loot kinds build on. The trigger handlers keep the inside flag and the
 * button in step with the player, pickupHeld and takesPress read the shared press, and
 * finishPickup closes a pickup. The state itself sits in each kind, reached through inside() and
 * pickupButton().
 */
#include "loot/loot_item.h"

#include "core/game_events.h"
#include "loot/pickuploo.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/colliders.h"
#include "player/footstep.h"

namespace isledrop {

namespace {

// Must match the name under which the polling kinds register their op, as healtkit and scopeloot
// do.
const engine::Name kPoll("hos");
constexpr float kPollSeconds = 1;

bool isPlayer(const engine::Collider& other) { return other.tag() == "Player"; }

}  // namespace

void LootItem::onTriggerEnter(engine::Collider& other) {
  if (!isPlayer(other)) return;
  inside() = true;
  engine::setActive(pickupButton(), true);
  // Comes last because a polling kind runs hos from here, which tests the inside flag at once;
  // were the flag set later, that first poll would fail.
  playerEntered();
}

void LootItem::onTriggerExit(engine::Collider& other) {
  if (!isPlayer(other)) return;
  inside() = false;
  engine::setActive(pickupButton(), false);
}

void LootItem::findPickupFlag() { pickuploo = scene().find("pickuplo"); }

void LootItem::pollAgainInASecond() { invoke(kPoll, kPollSeconds); }

bool LootItem::pickupHeld() const {
  // The qualified name is the class; the bare one is the member holding the object.
  const auto* flag = engine::componentOn<isledrop::pickuploo>(pickuploo);
  return flag && flag->shouldpickup;
}

bool LootItem::takesPress() {
  if (!inside() || !pickupHeld()) return false;
  inside() = false;
  return true;
}

void LootItem::finishPickup() {
  reportPickup(*this, type().name);
  playPickupAnimation();
  // Removal waits for the end of the frame, so the lines after it can still use this item's
  // fields.
  scene().destroy(object());
  playPickupSound();
  engine::setActive(pickupButton(), false);
  // Items that check the flag after this find it false until the next press.
  usePress();
}

void LootItem::playPickupAnimation() const {
  if (auto* animator = engine::componentOn<engine::Animator>(man)) animator->play("pickup");
}

void LootItem::playPickupSound() const {
  if (auto* sounds = engine::componentOn<footstep>(man)) sounds->pickupsound();
}

void LootItem::usePress() const {
  if (auto* flag = engine::componentOn<isledrop::pickuploo>(pickuploo)) flag->shouldpickup = false;
}

void registerLootItemTypes(engine::TypeRegistry& registry) {
  registry.add<LootItem>("LootItem")
      .field("man", &LootItem::man, "the character: its animator plays \"pickup\", its footstep the sound")
      .field("pickuploo", &LootItem::pickuploo, "carries the shared pick-up flag; looked up by the name \"pickuplo\"");
}

}  // namespace isledrop
