// The tree rays walk, against every collider tried one by one: random fields of boxes,
// spheres, capsules, a mesh and a body of two parts, with rays through them before and after
// colliders move (the tree refit), join and leave (built anew) and spread far apart; and wheel
// rays that must see a body placed earlier in the same step.
#include <cmath>
#include <string>
#include <vector>

#include "physics_fixture.h"
#include "platform/physics/wheels.h"

namespace phystest {
namespace {

// Where a ray from `o` along unit `d` enters an axis-aligned box, or -1: a ray starting inside
// or on the surface does not hit it, as the queries say.
float enterBox(Vec3 o, Vec3 d, Vec3 lo, Vec3 hi) {
  float enter = -kInfinity, leave = kInfinity;
  for (int a = 0; a < 3; ++a) {
    if (d[a] == 0) {
      if (o[a] < lo[a] || o[a] > hi[a]) return -1;
      continue;
    }
    float t0 = (lo[a] - o[a]) / d[a], t1 = (hi[a] - o[a]) / d[a];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  return enter > 0 && enter <= leave ? enter : -1;
}

float enterSphere(Vec3 o, Vec3 d, Vec3 centre, float radius) {
  const Vec3 rel = o - centre;
  const float b = glm::dot(rel, d), c = glm::dot(rel, rel) - radius * radius;
  if (c <= 0 || b >= 0 || b * b - c < 0) return -1;
  return -b - std::sqrt(b * b - c);
}

// An upright capsule: the nearest entry into its middle cylinder or either end sphere.
float enterCapsule(Vec3 o, Vec3 d, Vec3 centre, float radius, float height) {
  const float half = height / 2 - radius;
  const Vec3 axisPoint{centre.x, std::clamp(o.y, centre.y - half, centre.y + half), centre.z};
  if (glm::dot(o - axisPoint, o - axisPoint) <= radius * radius) return -1;  // starts inside
  float best = -1;
  auto keep = [&](float t) {
    if (t > 0 && (best < 0 || t < best)) best = t;
  };
  keep(enterSphere(o, d, centre + Vec3(0, half, 0), radius));
  keep(enterSphere(o, d, centre - Vec3(0, half, 0), radius));
  const glm::vec2 p{o.x - centre.x, o.z - centre.z}, v{d.x, d.z};
  const float a = glm::dot(v, v), b = glm::dot(p, v), c = glm::dot(p, p) - radius * radius;
  if (a > 0 && b * b - a * c >= 0) {
    const float t = (-b - std::sqrt(b * b - a * c)) / a;
    if (std::abs(o.y + d.y * t - centre.y) <= half) keep(t);
  }
  return best;
}

// Either side of a triangle.
float enterTriangle(Vec3 o, Vec3 d, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 e1 = b - a, e2 = c - a, p = glm::cross(d, e2);
  const float det = glm::dot(e1, p);
  if (std::abs(det) < 1e-9f) return -1;
  const Vec3 s = o - a;
  const float u = glm::dot(s, p) / det;
  const Vec3 q = glm::cross(s, e1);
  const float v = glm::dot(d, q) / det;
  if (u < 0 || v < 0 || u + v > 1) return -1;
  const float t = glm::dot(e2, q) / det;
  return t > 0 ? t : -1;
}

// Where the ray enters one collider, from its fields and its object's place (no turns, no
// scale in these fields), or -1.
float enterCollider(const Collider& c, Vec3 o, Vec3 d) {
  const Vec3 at = c.transform().position();
  switch (c.shape()) {
    case ColliderShape::Box: {
      const auto& b = static_cast<const BoxCollider&>(c);
      return enterBox(o, d, at + b.center - b.size / 2.0f, at + b.center + b.size / 2.0f);
    }
    case ColliderShape::Sphere: {
      const auto& s = static_cast<const SphereCollider&>(c);
      return enterSphere(o, d, at + s.center, s.radius);
    }
    case ColliderShape::Capsule: {
      const auto& k = static_cast<const CapsuleCollider&>(c);
      return enterCapsule(o, d, at + k.center, k.radius, k.height);
    }
    case ColliderShape::Mesh: {
      const auto& m = static_cast<const MeshCollider&>(c);
      float best = -1;
      for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        const float t = enterTriangle(o, d, at + m.vertices[m.triangles[i]], at + m.vertices[m.triangles[i + 1]],
                                      at + m.vertices[m.triangles[i + 2]]);
        if (t > 0 && (best < 0 || t < best)) best = t;
      }
      return best;
    }
    case ColliderShape::Terrain:
      break;
  }
  return -1;
}

class RayTree : public PhysicsTest {
 protected:
  uint32_t seed = 2024;
  float next() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  }
  Vec3 anywhere(float spread) { return {spread * (next() - 0.5f), 4 * next() - 1, spread * (next() - 0.5f)}; }

  std::vector<Collider*> colliders;  // every one in the world, to try one by one
  SceneObject* crate = nullptr;      // a body of a box and a sphere

  // A primitive of a random kind, size and layer (0 to 3); one in eight is a trigger.
  void addPrimitive(float spread) {
    SceneObject& o = make("Thing" + std::to_string(colliders.size()), anywhere(spread));
    o.layer = static_cast<int>(next() * 4);
    Collider* c = nullptr;
    const float kind = next();
    if (kind < 0.4f) {
      auto& b = o.addComponent<BoxCollider>();
      b.size = {0.2f + 2 * next(), 0.2f + 2 * next(), 0.2f + 2 * next()};
      c = &b;
    } else if (kind < 0.7f) {
      auto& s = o.addComponent<SphereCollider>();
      s.radius = 0.1f + next();
      c = &s;
    } else {
      auto& k = o.addComponent<CapsuleCollider>();
      k.radius = 0.4f;
      k.height = 1.8f;
      k.center = {0, 0.9f, 0};
      c = &k;
    }
    c->isTrigger = next() < 0.125f;
    colliders.push_back(c);
  }

  void buildField(int count, float spread) {
    for (int i = 0; i < count; ++i) addPrimitive(spread);
    auto& mesh = make("Mesh", {0, 1, 0}).addComponent<MeshCollider>();
    mesh.vertices = {{-3, 0, -1}, {3, 0, -1}, {3, 2, 1}, {-3, 2, 1}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    colliders.push_back(&mesh);
    crate = &make("Crate", {2, 1, 2});
    addBody(*crate).useGravity = false;
    colliders.push_back(&crate->addComponent<BoxCollider>());
    auto& lid = make("Lid", {0, 0.8f, 0}, crate).addComponent<SphereCollider>();
    lid.radius = 0.4f;
    colliders.push_back(&lid);
  }

  // Casts rays from all over the field (some from inside colliders, some of no length, with
  // masks and trigger choices) and compares each with every collider tried alone; the batch
  // must give what the rays give alone.
  void compareRays(float spread, const std::string& when) {
    SCOPED_TRACE(when);
    std::vector<RayQuery> rays;
    for (int i = 0; i < 400; ++i) {
      RayQuery ray;
      ray.origin = i % 10 == 0 ? colliders[i % colliders.size()]->transform().position() : anywhere(spread);
      ray.direction = glm::normalize(Vec3{next() - 0.5f, 0.6f * (next() - 0.5f), next() - 0.5f});
      const float reach = next();
      ray.maxDistance = reach < 0.3f ? kInfinity : reach < 0.35f ? 0 : spread * reach;
      ray.layerMask = next() < 0.7f ? kAllLayers : 0b0101u;
      const float triggers = next();
      ray.triggers = triggers < 0.6f   ? TriggerQuery::UseGlobal
                     : triggers < 0.8f ? TriggerQuery::Collide
                                       : TriggerQuery::Ignore;
      rays.push_back(ray);
    }
    std::vector<RayHit> batch(rays.size());
    world().raycastBatch(rays, batch);
    int hits = 0;
    for (size_t i = 0; i < rays.size(); ++i) {
      const RayQuery& ray = rays[i];
      const bool triggers = ray.triggers == TriggerQuery::Collide ||
                            (ray.triggers == TriggerQuery::UseGlobal && scene.settings.queriesHitTriggers);
      const Collider* nearest = nullptr;
      float best = kInfinity, second = kInfinity;
      for (const Collider* c : colliders) {
        if (!((ray.layerMask >> c->object().layer) & 1u) || (c->isTrigger && !triggers)) continue;
        const float t = enterCollider(*c, ray.origin, ray.direction);
        if (t < 0 || t > ray.maxDistance) continue;
        if (t < best) {
          second = best, best = t, nearest = c;
        } else {
          second = std::min(second, t);
        }
      }
      RayHit hit;
      const bool any = world().raycast(ray.origin, ray.direction, hit, ray.maxDistance, ray.layerMask, ray.triggers);
      SCOPED_TRACE("ray " + std::to_string(i));
      EXPECT_EQ(batch[i].collider, hit.collider);
      EXPECT_EQ(batch[i].distance, hit.distance);
      // A hit within a hair of the reach, or two colliders within a hair of each other, may
      // fall either way by rounding.
      if (nearest && std::abs(best - ray.maxDistance) < 1e-3f) continue;
      ASSERT_EQ(any, nearest != nullptr) << (any ? hit.object->name.str() : "-");
      if (!any) continue;
      ++hits;
      // Primitives have exact ray tests; a body's parts go through Bullet's convex cast, which
      // stops within about a centimetre.
      const float tolerance = nearest->object().isDescendantOf(*crate) || &nearest->object() == crate ? 0.02f : 1e-3f;
      EXPECT_NEAR(hit.distance, best, tolerance);
      if (second - best > tolerance) {
        EXPECT_EQ(hit.collider, nearest) << hit.object->name.str();
      }
    }
    EXPECT_GT(hits, 20) << "the rays hit things";
  }

  // Every primitive somewhere else, by code.
  void moveAll(float spread) {
    for (Collider* c : colliders)
      if (c->object().parent() == nullptr && c->object().name.str() != "Mesh" && &c->object() != crate)
        c->transform().localPosition = anywhere(spread);
  }
};

TEST_F(RayTree, RaysHitTheNearestColliderThroughMovesJoinsAndLeaves) {
  constexpr float kSpread = 30;
  buildField(120, kSpread);
  frames(1);
  compareRays(kSpread, "as built");

  scene.settings.queriesHitTriggers = true;
  compareRays(kSpread, "triggers seen by the scene's setting");
  scene.settings.queriesHitTriggers = false;

  moveAll(kSpread);  // statics moved by code turn kinematic
  crate->getComponent<Rigidbody>()->setVelocity({3, 0, 0});
  frames(1);
  compareRays(kSpread, "moved once");
  moveAll(kSpread);  // kinematic ones move again: only their boxes change
  frames(3);         // the crate goes on moving in every step
  compareRays(kSpread, "moved again");

  for (int i = 0; i < 30; ++i) scene.destroy(colliders[i]->object());
  colliders.erase(colliders.begin(), colliders.begin() + 30);
  for (int i = 0; i < 40; ++i) addPrimitive(kSpread);
  frames(1);
  compareRays(kSpread, "after some left and others joined");

  // Far apart, the old tree's boxes would overlap widely: it is built anew.
  moveAll(2 * kSpread);
  frames(1);
  compareRays(2 * kSpread, "spread twice as far");

  for (Collider* c : colliders) c->setEnabled(false);
  frames(1);
  RayHit hit;
  EXPECT_FALSE(world().raycast({0, 0, 0}, {1, 0, 0}, hit)) << "an empty world";
}

// A car's wheel rays go out during the step, in the world as Bullet holds it then: a body
// placed by its own rig earlier in that step is where the rays find it.
TEST_F(RayTree, AWheelRaySeesABodyPlacedEarlierInTheSameStep) {
  floor();
  auto rigOn = [&](const std::string& name, Vec3 at) -> Rigidbody& {
    SceneObject& o = make(name, at);
    Rigidbody& body = addBody(o, 100);
    o.addComponent<BoxCollider>().size = {2, 0.4f, 4};
    return body;
  };
  Rigidbody& car = rigOn("Car", {0, 2, 0});
  Rigidbody& plank = rigOn("Plank", {10, 0.5f, 0});
  const WheelMount wheel{{0, 0, 0}, 0.3f, 0.5f, false, true};
  WheelRig carWheels, plankWheels;
  carWheels.mount(car, std::span(&wheel, 1), {});
  plankWheels.mount(plank, std::span(&wheel, 1), {});
  frames(1);

  carWheels.drive(0, 1, 0, 0);  // both awake: an engine push wakes a rig
  plankWheels.drive(0, 1, 0, 0);
  plank.transform().localPosition = {0, 1.2f, 0};  // under the car, by game code
  plankWheels.step(0.02f);                         // its rig puts its Bullet body there first
  carWheels.step(0.02f);
  const WheelContact contact = carWheels.contact(0);
  ASSERT_TRUE(contact.grounded);
  EXPECT_NEAR(contact.point.y, 1.4f, 0.05f) << "on the plank's top, not on the floor";
}

}  // namespace
}  // namespace phystest
