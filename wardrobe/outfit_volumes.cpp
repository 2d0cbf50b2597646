/*
 * Recolours a garment or the gun models once per trigger entry, provided the collider that entered
 * carries the player's tag; the painting itself is left to the shared paint helpers.
 */
#include "wardrobe/outfit_volumes.h"

#include "platform/core/assets.h"
#include "platform/core/object.h"
#include "platform/physics/colliders.h"

namespace isledrop {

namespace {

// An exact, case-sensitive match on the tag of the entering collider itself.
bool isPlayer(const engine::Collider& other) { return other.tag() == "Player"; }

}  // namespace

void dresschanging::onTriggerEnter(engine::Collider& other) {
  if (isPlayer(other)) paint(zamapant, mat);
}

// Paints all five gun slots with the one material; empty slots are skipped one by one.
void gunskinpickup::onTriggerEnter(engine::Collider& other) {
  if (isPlayer(other)) paintGuns(guns, mat);
}

void registerOutfitVolumeTypes(engine::TypeRegistry& registry) {
  registry.add<dresschanging>("dresschanging")
      .field("zamapant", &dresschanging::zamapant, "the garment to recolour")
      .field("mat", &dresschanging::mat, "the colour it takes");
  registry.add<gunskinpickup>("gunskinpickup")
      .field("mat", &gunskinpickup::mat, "the colour the guns take")
      .fields(kGunFieldNames, &gunskinpickup::guns, "gun, gun1 ... gun4: the gun models");
}

}  // namespace isledrop
