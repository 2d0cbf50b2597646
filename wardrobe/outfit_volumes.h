#pragma once
// Trigger volumes in the match that recolour the player's outfit when the player walks in:
// dresschanging a garment, gunskinpickup the guns. Neither undoes its change, and a gun skin
// worn from the wardrobe paints the guns back on the next frame.
#include "platform/core/component.h"
#include "wardrobe/paint.h"

namespace isledrop {

class dresschanging : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> zamapant;  // the garment to recolour
  engine::Ref<engine::Material> mat;          // the colour it takes

  void onTriggerEnter(engine::Collider& other) override;
};

class gunskinpickup : public engine::Component {
 public:
  engine::Ref<engine::Material> mat;  // the colour the guns take
  Guns guns;                          // gun, gun1 ... gun4: the gun models

  void onTriggerEnter(engine::Collider& other) override;
};

void registerOutfitVolumeTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
