// The player's weapon: a shotgun shot of 8 pellets into a scene of 1 000 colliders. The rays
// and hits alone are timed per shot; with its effects (sparks, holes, cases, smoke) the shot
// is timed as part of a frame at the fire rate, beside the same frame without a shot, so the
// difference is what a shot and the upkeep of its live effects add to a frame.
#include <benchmark/benchmark.h>

#include "bench/game_types.h"
#include "core/sound_manager.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/effects/particle_system.h"
#include "platform/physics/physics.h"
#include "weapons/weapon_base.h"

namespace {

using namespace engine;

// A lattice of 10 × 10 × 10 boxes 2 m apart, its near face 10 m ahead of the gun, and a
// shotgun aimed at it.
struct Shooting {
  explicit Shooting(bool effects) {
    bench::registerGameTypes();
    runtime.setScene(std::make_unique<Scene>(runtime, "bench"));
    Scene& scene = *runtime.scene();
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y)
        for (int z = 0; z < 10; ++z) {
          SceneObject& box = scene.createObject("Box");
          box.transform().localPosition = Vec3(x * 2 - 10, y * 2 - 10, 10 + z * 2);
          box.addComponent<BoxCollider>().size = Vec3(1.9f);
        }
    SceneObject& gun = scene.createObject("M870");
    SceneObject& point = scene.createObject("ShootPoint", &gun);
    weapon = &gun.addComponent<isledrop::WeaponBase>();
    weapon->pellets = 8;
    weapon->spread = 0.1f;
    weapon->shootPoint = &point;
    weapon->muzzlePoint = &point;
    weapon->caseSpawnPoint = &point;
    if (effects) {
      AudioClip& shot = scene.addAsset<AudioClip>("shot");
      shot.length = 0.5f;
      weapon->gunFireSound = &shot;
      weapon->soundManager = &scene.createObject("SoundManager", &gun).addComponent<isledrop::SoundManager>();
      weapon->muzzleflash = &scene.createObject("Flash", &gun).addComponent<ParticleSystem>();
      weapon->hitParticle = &scene.createTemplate("spark");
      weapon->bulletImpact = &scene.createTemplate("hole");
      weapon->gunSmoke = &scene.createTemplate("smoke");
      SceneObject& shell = scene.createTemplate("case");
      shell.addComponent<Rigidbody>();
      weapon->emptyCase = &shell;
    }
    runtime.frame(1.0f / 60);
    weapon->loadedBullets = 1 << 30;  // never dry
  }

  void shoot() {
    weapon->fireTimer = weapon->fireRate;
    weapon->shoot();
  }

  Runtime runtime;
  isledrop::WeaponBase* weapon = nullptr;
};

constexpr float kFireRate = 0.1f;  // seconds between two shots of an automatic weapon

void ShootEightPelletsRaysOnly(benchmark::State& state) {
  Shooting s(false);
  for (auto _ : state) s.shoot();
  state.counters["colliders"] = 1000;
}
BENCHMARK(ShootEightPelletsRaysOnly)->Unit(benchmark::kMicrosecond);

void FrameWithAShotAndItsEffects(benchmark::State& state) {
  Shooting s(true);
  for (int i = 0; i < 120; ++i) {  // twelve seconds: the oldest effects are already gone
    s.shoot();
    s.runtime.frame(kFireRate);
  }
  for (auto _ : state) {
    s.shoot();
    s.runtime.frame(kFireRate);
  }
  state.counters["objects"] = static_cast<double>(s.runtime.scene()->objectCount());
}
BENCHMARK(FrameWithAShotAndItsEffects)->Unit(benchmark::kMicrosecond);

void FrameWithoutAShot(benchmark::State& state) {
  Shooting s(true);
  for (auto _ : state) s.runtime.frame(kFireRate);
  state.counters["objects"] = static_cast<double>(s.runtime.scene()->objectCount());
}
BENCHMARK(FrameWithoutAShot)->Unit(benchmark::kMicrosecond);

}  // namespace
