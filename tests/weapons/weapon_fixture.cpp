/*
 * Sets up one armed gun for the weapon tests and counts what it leaves behind. The members create
 * the world, the gun and its anchors first; the constructor then describes the hand clips, gives
 * them to the animator, fills the weapon's references and runs one frame. Tests act on the weapon,
 * advance frames and read the results through the counting helpers.
 */
#include "tests/weapons/weapon_fixture.h"

#include <algorithm>

#include "core/sound_manager.h"
#include "tests/support/game_world.h"
#include "weapons/weapon_bob.h"

namespace weapontest {

using namespace engine;

void registerTypes() { gametest::registerGameTypes(); }

namespace {

// Reload clips play at the "ReloadSpeed" multiplier.
AnimationState state(std::string name, float length, std::string next = "", std::vector<AnimationEvent> events = {},
                     bool loop = false) {
  // Worked out before the name is moved away. The match is on any part of the name, so ReloadStart
  // and ReloadInsert get the multiplier while Fire and Draw do not.
  std::string speed = name.find("Reload") != std::string::npos ? "ReloadSpeed" : "";
  return {std::move(name), length, loop, std::move(speed), std::move(events), std::move(next)};
}

}  // namespace

// The hand animations: a magazine reload whose clip refills at 0.6 s and ends at 0.9 s, and
// an insertion reload whose insert clip loops, one shell per cycle, until an event leaves it.
Range::Range() {
  hands.defaultState = "FPSHand|Stand";
  hands.states = {
      state("FPSHand|Stand", 1, "", {}, true),
      state("FPSHand|Draw", 0.5f, "FPSHand|Stand"),
      state("FPSHand|Fire", 0.2f, "FPSHand|Stand"),
      state("FPSHand|FireLast", 0.2f, "FPSHand|Stand"),
      state("FPSHand|Reload", 1, "FPSHand|Stand", {{0.6f, "OnMagIn"}, {0.9f, "OnReloadEnd"}}),
      state("FPSHand|ReloadStart", 0.3f, "FPSHand|ReloadInsert"),
      state("FPSHand|ReloadStartEmpty", 0.5f, "", {{0.3f, "OnAmmoInsertion"}, {0.45f, "OnFirstAmmoInsert"}}),
      state("FPSHand|ReloadInsert", 0.4f, "",
            {{0.05f, "OnBeforeInsert"}, {0.2f, "OnAmmoInsertion"}, {0.35f, "OnAfterInsert"}}, true),
      state("FPSHand|ReloadEnd", 0.3f, "FPSHand|Stand", {{0.25f, "OnReloadEnd"}}),
  };
  animator.controller = &hands;
  shell.addComponent<Rigidbody>();
  shootPoint.transform().localPosition = {0, 0, 0.5f};
  caseSpawn.transform().localPosition = {0.3f, 0, 0};
  muzzle.transform().localPosition = {0, 0, 0.6f};
  gun.addComponent<isledrop::WeaponBob>();

  weapon.weaponName = "AKM";
  weapon.weaponType = isledrop::WeaponType::ASSAULT_RIFLE;
  weapon.drySound = &w.clip("dry", 0.1f);
  // shots() counts the plays of a clip with exactly this name.
  weapon.gunFireSound = &w.clip("shot", 0.2f);
  weapon.controller = &controller;
  weapon.hitParticle = &spark;
  weapon.bulletImpact = &hole;
  weapon.gunSmoke = &smoke;
  weapon.emptyCase = &shell;
  weapon.blood = &bloodPuff;
  weapon.soundManager = &w.object("SoundManager", &gun).addComponent<isledrop::SoundManager>();
  weapon.shootPoint = &shootPoint;
  weapon.muzzlePoint = &muzzle;
  weapon.caseSpawnPoint = &caseSpawn;
  weapon.muzzleflash = &flash;
  flash.playCount = 0;  // it played once on being enabled; shots are counted from here
  frames(1);            // every start has run
}

SceneObject& Range::wall(std::string_view name) {
  SceneObject& o = w.object(std::string(name));
  o.transform().localPosition = {0, 0, 10};
  o.addComponent<BoxCollider>().size = {10, 10, 1};
  return o;
}

// Looks at roots only, so a clone parented to another object is not counted, nor is one already
// marked for destruction.
int Range::count(std::string_view name) const {
  int n = 0;
  for (size_t i = 0; i < scene.rootCount(); ++i) n += scene.root(i).name == name && !scene.root(i).pendingDestroy();
  return n;
}

// Counts over the whole play record, so a test that wants the plays of one action compares with an
// earlier count.
int Range::played(std::string_view clip) {
  // A named copy, so both iterators below belong to one vector.
  const std::vector<std::string> clips = w.playedClips();
  return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

}  // namespace weapontest
