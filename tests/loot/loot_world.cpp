/*
 * Gives the loot tests a character whose animation states, voice and pickup clip are made in code,
 * with no scene file to load, and lets a test move him and count the pickup sounds played.
 */
#include "tests/loot/loot_world.h"

#include "platform/audio/audio_source.h"

namespace loottest {

using namespace engine;

LootWorld::LootWorld() {
  remy.tag = "Player";
  remy.transform().localPosition = {0, 0, -50};
  AnimatorController& moves = w.scene().addAsset<AnimatorController>("moves");
  moves.states = {
      {"idle", 1, true, "", {}, ""}, {"pickup", 0.5f, false, "", {}, ""}, {"fire", 0.5f, false, "", {}, ""}};
  animator.controller = &moves;
  auto& voice = remy.addComponent<AudioSource>();
  voice.playOnAwake = false;
  steps.audioSource = &voice;
  steps.pickup = &w.clip("pickup");
}

SceneObject& LootWorld::hidden(std::string name) {
  SceneObject& o = w.object(std::move(name));
  o.setActive(false);
  return o;
}

void LootWorld::walkTo(Vec3 at) {
  remy.transform().localPosition = at;
  frames(1);
}

int LootWorld::pickupSounds() {
  int n = 0;
  // The comparison counts as 0 or 1, so n grows only for clips named pickup.
  for (const std::string& clip : w.playedClips()) n += clip == "pickup";
  return n;
}

}  // namespace loottest
