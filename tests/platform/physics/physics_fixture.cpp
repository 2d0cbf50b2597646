/*
 * Builds the small scenes that the physics tests run in. Constructing a test registers the
 * component types once per process and empties the journal the tests share. The builders go
 * through make, which places an object before its component is added, and walk and frames then
 * carry the scene forward in fixed steps.
 */
#include "physics_fixture.h"

#include "platform/register.h"

namespace phystest {

std::vector<std::string>& ContactLog::journal() {
  static std::vector<std::string> lines;
  return lines;
}

PhysicsTest::PhysicsTest() {
  // A static's initialiser runs once, for the first test constructed, so the types are not
  // registered again by later ones.
  [[maybe_unused]] static const bool registered = [] {
    registerPlatformTypes(types());
    types().add<ContactLog>("ContactLog");
    return true;
  }();
  // The journal is static and outlives a test; left full, its lines would be counted by the next.
  journal().clear();
}

SceneObject& PhysicsTest::make(const std::string& name, Vec3 position, SceneObject* parent) {
  SceneObject& o = scene.createObject(name, parent);
  o.transform().localPosition = position;
  return o;
}

BoxCollider& PhysicsTest::box(const std::string& name, Vec3 position, Vec3 size, bool trigger) {
  auto& c = make(name, position).addComponent<BoxCollider>();
  c.size = size;
  c.isTrigger = trigger;
  return c;
}

SphereCollider& PhysicsTest::sphere(const std::string& name, Vec3 position, float radius, bool trigger) {
  auto& c = make(name, position).addComponent<SphereCollider>();
  c.radius = radius;
  c.isTrigger = trigger;
  return c;
}

Rigidbody& PhysicsTest::addBody(SceneObject& o, float mass) {
  auto& rb = o.addComponent<Rigidbody>();
  rb.mass = mass;
  return rb;
}

BoxCollider& PhysicsTest::floor(float halfSize) { return box("Floor", {0, -0.5f, 0}, {2 * halfSize, 1, 2 * halfSize}); }

CharacterController& PhysicsTest::controller(const std::string& name, Vec3 feet) {
  auto& cc = make(name, feet + Vec3(0, 1, 0)).addComponent<CharacterController>();
  cc.radius = 0.5f;
  cc.height = 2;
  return cc;
}

void PhysicsTest::walk(CharacterController& cc, Vec3 perFrame, int n) {
  for (int i = 0; i < n; ++i) {
    // The frame comes before the move, so the last move has not been through a frame on return.
    scene.frame(0.02f);
    cc.move(perFrame);
  }
}

void PhysicsTest::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) scene.frame(dt);
}

}  // namespace phystest
