#pragma once
// A patch of map for the loot's tests: "remy" (tagged "Player", with a controller, an animator
// that knows "pickup" and "fire", and his footstep sounds), "pickuplo" with the shared pick-up
// flag, and helpers that lay items out with their trigger volumes and walk remy in and out.
#include <string>

#include "loot/pickuploo.h"
#include "platform/animation/animator.h"
#include "platform/physics/physics.h"
#include "player/footstep.h"
#include "tests/support/game_world.h"

namespace loottest {

// Frames of a quarter second: polls and delays fall on whole frames.
constexpr float kDt = 0.25f;

struct LootWorld {
  LootWorld();

  gametest::GameWorld w;
  engine::SceneObject& remy = w.object("remy");
  engine::CharacterController& body = remy.addComponent<engine::CharacterController>();
  engine::Animator& animator = remy.addComponent<engine::Animator>();
  isledrop::footstep& steps = remy.addComponent<isledrop::footstep>();
  isledrop::pickuploo& flag = w.object("pickuplo").addComponent<isledrop::pickuploo>();

  // An item of kind Item on a 2 m trigger cube at `at`, its character set to remy.
  template <class Item>
  Item& place(std::string name, engine::Vec3 at) {
    engine::SceneObject& o = w.object(std::move(name));
    o.transform().localPosition = at;
    auto& volume = o.addComponent<engine::BoxCollider>();
    volume.size = {2, 2, 2};
    volume.isTrigger = true;
    Item& item = o.addComponent<Item>();
    item.man = &remy;
    return item;
  }
  // A hidden object, such as a pick-up button.
  engine::SceneObject& hidden(std::string name);

  // Remy steps to `at` (into a volume, or out of every one) and a frame runs.
  void walkTo(engine::Vec3 at);
  void walkAway() { walkTo({0, 0, -50}); }
  void press() { flag.PointerDown(); }
  void release() { flag.PointerUp(); }
  void frames(int n) { w.frames(n, kDt); }
  void run(double seconds) { w.run(seconds, kDt); }
  int pickupSounds();
};

}  // namespace loottest
