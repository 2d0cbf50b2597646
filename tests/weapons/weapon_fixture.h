#pragma once
// A shooting range for the weapon's tests: the player's weapon with its anchors, hand
// animations, sound manager, muzzle flash and bob; effect templates; the interface texts;
// "remy" with its sound board; the survival economy; a first-person controller; a wall ahead.
#include <string_view>

#include "platform/animation/animator.h"
#include "platform/effects/particle_system.h"
#include "platform/physics/physics.h"
#include "platform/ui/widgets.h"
#include "platform/vehicles/first_person_controller.h"
#include "tests/support/game_world.h"
#include "weapons/weapon_base.h"

namespace weapontest {

// Every engine and game type the weapon meets; before any GameWorld is built.
void registerTypes();

struct Registered {
  Registered() { registerTypes(); }
};

struct Range : Registered {
  Range();

  gametest::GameWorld w;
  engine::Scene& scene = w.scene();
  engine::Text& nameText = w.widget<engine::Text>("UI/InGameUI/WeaponStatus/WeaponNameText");
  engine::Text& ammoText = w.widget<engine::Text>("UI/InGameUI/WeaponStatus/AmmoText");
  engine::SceneObject& spark = scene.createTemplate("spark");
  engine::SceneObject& hole = scene.createTemplate("hole");
  engine::SceneObject& smoke = scene.createTemplate("smoke");
  engine::SceneObject& bloodPuff = scene.createTemplate("blood");
  engine::SceneObject& shell = scene.createTemplate("case");
  engine::AnimatorController& hands = scene.addAsset<engine::AnimatorController>("hands");
  engine::SceneObject& gun = w.object("AKM");
  engine::SceneObject& shootPoint = w.object("ShootPoint", &gun);
  engine::SceneObject& muzzle = w.object("Muzzle", &gun);
  engine::SceneObject& caseSpawn = w.object("CaseSpawn", &gun);
  engine::ParticleSystem& flash = w.object("Flash", &gun).addComponent<engine::ParticleSystem>();
  engine::Animator& animator = gun.addComponent<engine::Animator>();
  engine::FirstPersonController& controller = w.object("Player").addComponent<engine::FirstPersonController>();
  isledrop::WeaponBase& weapon = gun.addComponent<isledrop::WeaponBase>();

  // A wall 10 m ahead of the shoot point, 10 m wide.
  engine::SceneObject& wall(std::string_view name = "Wall");
  // Clones of a template among the scene's roots.
  int count(std::string_view name) const;
  int shots() { return played("shot"); }
  int played(std::string_view clip);
  void frames(int n, float dt = 0.02f) { w.frames(n, dt); }
  void hold(std::string_view control, bool held = true) { w.runtime.input().setHeld(engine::Name(control), held); }
};

}  // namespace weapontest
