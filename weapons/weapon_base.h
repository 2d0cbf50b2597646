#pragma once
// The player's hand-held firearm: one shot per call of `shoot` with one physics ray per
// pellet, damage, headshots and kill rewards, and the headshot marker; the rest of a gun's
// machinery is its `Firearm`.
#include "weapons/firearm.h"

namespace engine {
class RawImage;
struct RayHit;
}  // namespace engine

namespace isledrop {

class HealthManager;

class WeaponBase : public Firearm {
 public:
  bool isfiring = false;                         // the weapon's own on-screen button is held; only logged
  float fr = 0;                                  // carried, not read
  engine::Ref<engine::RawImage> gunimg;          // carried, not read
  engine::Ref<engine::RawImage> gunimg1;         // carried, not read
  engine::Ref<engine::Texture> tett;             // the icon the loot shows in the weapon slot
  engine::Ref<engine::SceneObject> sandi;        // looked up every frame: the scope component
  engine::Ref<engine::SceneObject> player;       // looked up every frame: "remy" and its sound board
  engine::Ref<engine::SceneObject> headshotimg;  // the headshot marker
  float hsc = 2;                                 // seconds left of the headshot marker
  bool hs = false;                               // the marker stays hidden
  bool hasshoths = false;                        // the marker countdown runs
  engine::Ref<engine::SceneObject> blood;        // template: blood at hits on enemies

  void shoot() override;
  void headshot();
  void CreateBlood(engine::Vec3 position);
  void PointerDown() { isfiring = true; }
  void PointerUp() { isfiring = false; }

  void start() override { setUp(); }
  void update() override;

 private:
  void firePellet();
  void hitHealth(HealthManager& health, const engine::RayHit& hit);
  void hitSurface(const engine::RayHit& hit);
  void testHeadshot(HealthManager* health, const engine::RayHit& hit);
  void countDownHeadshotMarker();
};

// After the Firearm it builds on.
void registerWeaponBaseTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
