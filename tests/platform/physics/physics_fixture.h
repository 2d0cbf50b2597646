#pragma once
// Small physics scenes built in code: a runtime, a scene, boxes, bodies and controllers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"

namespace phystest {

using namespace engine;

// Every contact callback on its object, as "<object> <callback> <other object>".
class ContactLog : public Component {
 public:
  static std::vector<std::string>& journal();
  std::vector<Collision> collisions;
  std::vector<ControllerHit> hits;

  void onTriggerEnter(Collider& other) override { note("triggerEnter", other.object().name); }
  void onTriggerExit(Collider& other) override { note("triggerExit", other.object().name); }
  void onCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    note("collisionEnter", c.object->name);
  }
  void onControllerHit(const ControllerHit& h) override { hits.push_back(h); }

 private:
  void note(const char* what, const std::string& other) {
    journal().push_back(object().name + " " + what + " " + other);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest();

  PhysicsWorld& world() { return scene.system<PhysicsWorld>(); }
  std::vector<std::string>& journal() { return ContactLog::journal(); }

  SceneObject& make(const std::string& name, Vec3 position, SceneObject* parent = nullptr);
  BoxCollider& box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false);
  SphereCollider& sphere(const std::string& name, Vec3 position, float radius, bool trigger = false);
  Rigidbody& addBody(SceneObject& o, float mass = 1);
  // A floor whose top is at y = 0.
  BoxCollider& floor(float halfSize = 20);
  // A capsule of radius 0.5 and height 2 standing with its bottom at `feet`.
  CharacterController& controller(const std::string& name, Vec3 feet);
  // Moves once per frame, as a mover in update() would.
  void walk(CharacterController& cc, Vec3 perFrame, int frames);
  void frames(int n, float dt = 0.02f);

  Runtime runtime;
  Scene scene{runtime};
};

}  // namespace phystest
