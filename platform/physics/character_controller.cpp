// The controller's move: collide-and-slide in three passes: up (the upward part of the
// motion, plus the step height), sideways (sliding along walls), then down (the downward
// part, plus the step height again, which lands the capsule on top of a step or snaps it
// down a small drop). A step that lands too high or too steep is undone and the move is
// made again without it.
#include "platform/physics/character_controller.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/physics/world_helpers.h"
#include "platform/physics/world_impl.h"

namespace engine {

CollisionFlags CharacterController::move(Vec3 motion) {
  physics_detail::WorldImpl* world = worldImpl();
  return world ? world->move(*this, motion) : CollisionFlags::None;
}

const std::string& ControllerHit::tag() const {
  static const std::string none;
  return object ? object->tag : none;
}

namespace physics_detail {

namespace {

constexpr float kTiny = 1e-5f;
constexpr float kBackOff = 2e-3f;
constexpr int kSlideIterations = 4;
constexpr int kMaxHits = 12;
// A hit whose normal meets the motion at less than this (the cosine, about 0.06 degrees off
// parallel) only grazes: at most a millimetre per metre of travel, well inside the skin.
constexpr float kGraze = 1e-3f;

// Nearest sweep hit that the controller collides with.
template <class Blocks>
struct NearestSweep : btCollisionWorld::ConvexResultCallback {
  NearestSweep(const Blocks& b, const btVector3& dir) : blocks(b), direction(dir) {}
  const Blocks& blocks;
  btVector3 direction;  // of the sweep, unit length
  ColliderSlot* slot = nullptr;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const Actor* a = actorOf(r.m_hitCollisionObject);
    if (!a) return m_closestHitFraction;
    ColliderSlot* s = a->colliderAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    if (!s || !blocks(*s)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A capsule resting exactly a skin from a surface reads as touching it: a sweep along
    // that surface then reports it at distance 0 with a normal across the motion. Only a
    // surface the motion runs into stops it; one it runs along never does.
    if (!n.fuzzyZero() && n.dot(direction) > -kGraze * n.length()) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    slot = s;
    normal = n;
    point = r.m_hitPointLocal;
    return r.m_hitFraction;
  }
};

}  // namespace

struct MoveSpec {
  const ColliderSlot* self;
  Vec3 start;
  Vec3 motion;
  float skin;
  float cosLimit;   // surfaces whose normal rises less than this are too steep to stand on
  float lift;       // how far the up pass may rise to step up
  float feet;       // the bottom of the capsule where the move starts
  float stepLimit;  // the highest above `feet` a stepped landing may touch
};

struct MoveAttempt {
  struct Hit {
    Collider* collider;
    Vec3 point, normal;
    float travelled;
  };
  Vec3 position{0, 0, 0};
  CollisionFlags flags = CollisionFlags::None;
  bool badStep = false;  // a step ended too high or on a surface too steep to stand on
  int hitCount = 0;
  std::array<Hit, kMaxHits> hits{};
};

bool WorldImpl::blocks(const ColliderSlot& self, const ColliderSlot& other) const {
  if (&other == &self || other.isTrigger()) return false;
  const SceneObject& mine = self.collider->object();
  const SceneObject& theirs = other.collider->object();
  // Hit boxes and props carried by the character never stop it.
  if (&theirs == &mine || theirs.isDescendantOf(mine)) return false;
  return !ignoring(*self.collider, *other.collider);
}

SweepResult WorldImpl::sweep(const ColliderSlot& self, Vec3 from, Vec3 delta) {
  SweepResult result;
  const float length = glm::length(delta);
  if (length < kTiny) return result;
  const btConvexShape* shape = self.sweepShape.get();
  const btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(from + delta));
  btVector3 lo, hi;
  shape->getAabb(btTransform::getIdentity(), lo, hi);
  auto blocking = [&](const ColliderSlot& s) { return blocks(self, s); };
  NearestSweep<decltype(blocking)> nearest(blocking, toBt(delta / length));
  visitRay(a.getOrigin(), b.getOrigin(), lo, hi, [&](btCollisionObject* o) {
    const Actor* actor = actorOf(o);
    if (!actor || (actor->single && !blocks(self, *actor->single))) return;
    btCollisionWorld::objectQuerySingle(shape, a, b, o, o->getCollisionShape(), o->getWorldTransform(), nearest, 0);
  });
  if (!nearest.slot) return result;
  result.hit = true;
  result.distance = nearest.m_closestHitFraction * length;
  result.normal = nearest.normal.fuzzyZero() ? -delta / length : toVec(nearest.normal.normalized());
  result.point = toVec(nearest.point);
  result.slot = nearest.slot;
  return result;
}

Vec3 WorldImpl::surfaceNormal(const SweepResult& h, Vec3 center) {
  // A sphere on an edge gets a slanted normal though it stands on flat ground: ask the face
  // just beyond the contact point instead, with a short ray down onto that collider alone.
  btCollisionObject* o = bulletObjectOf(*h.slot);
  if (!o) return h.normal;
  Vec3 outward = h.point - center;
  outward.y = 0;
  const float length = glm::length(outward);
  if (length > 1e-5f) outward /= length;
  const Vec3 top = h.point + outward * 0.02f + kUp * 0.05f;
  const btVector3 from = toBt(top), to = toBt(top - kUp * 0.15f);
  btCollisionWorld::ClosestRayResultCallback ray(from, to);
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), o, o->getCollisionShape(),
                                  o->getWorldTransform(), ray);
  return ray.hasHit() ? toVec(ray.m_hitNormalWorld.normalized()) : h.normal;
}

void WorldImpl::depenetrate(const ColliderSlot& self, Vec3& center) {
  // Something moved into the capsule (a body, a platform, a spawn): push it out along the
  // deepest contact first, a few times, before sweeping from a clean start.
  auto* shape = static_cast<btCollisionShape*>(self.shape.get());
  for (int round = 0; round < 4; ++round) {
    probe_.setCollisionShape(shape);
    probe_.setWorldTransform(pose(center, Quat(1, 0, 0, 0)));
    const btCollisionObjectWrapper probeWrap(nullptr, shape, &probe_, probe_.getWorldTransform(), -1, -1);
    btVector3 lo, hi;
    shape->getAabb(probe_.getWorldTransform(), lo, hi);
    float deepest = -1e-4f;
    Vec3 away(0);
    float depth;
    Vec3 normal;
    auto test = [&](const btCollisionObject& o, int part) {
      if (probe(probeWrap, o, part, depth, normal) && depth < deepest) deepest = depth, away = normal;
    };
    visitVolume(btDbvtVolume::FromMM(lo, hi), [&](btCollisionObject* o) {
      const Actor* a = actorOf(o);
      if (!a) return;
      if (a->single) {
        if (blocks(self, *a->single)) test(*o, -1);
        return;
      }
      for (const ColliderSlot* p : a->body->parts)
        if (blocks(self, *p)) test(*o, p->part);
    });
    if (away == Vec3(0)) return;
    center += away * (-deepest + 1e-4f);
  }
}

void WorldImpl::attempt(const MoveSpec& m, bool step, MoveAttempt& out) {
  out = MoveAttempt{};
  Vec3& pos = out.position;
  pos = m.start;
  float travelled = 0;
  // The swept capsule carries the skin, so it stops a skin width from what it meets,
  // whatever the angle. It reaches a little past the motion and stops a little short, so
  // it never comes to rest exactly touching, where sweeps turn unreliable.
  auto cast = [&](Vec3 dir, float length, float& moved) {
    const SweepResult h = sweep(*m.self, pos, dir * (length + kBackOff));
    moved = h.hit ? std::clamp(h.distance - kBackOff, 0.0f, length) : length;
    pos += dir * moved;
    travelled += moved;
    if (h.hit && out.hitCount < kMaxHits)
      out.hits[static_cast<size_t>(out.hitCount++)] = {h.slot->collider, h.point, h.normal, travelled};
    return h;
  };
  const float stepUp = step ? m.lift : 0.0f;
  const float up = std::max(m.motion.y, 0.0f);
  const float down = std::max(-m.motion.y, 0.0f);
  const Vec3 side(m.motion.x, 0, m.motion.z);

  // Up.
  float risen = 0;
  if (up + stepUp > kTiny) {
    const SweepResult h = cast(kUp, up + stepUp, risen);
    if (h.hit && up > 0) out.flags = out.flags | CollisionFlags::Above;
  }

  // Sideways: whatever is met is a wall that turns the rest of the motion along itself.
  // Ramps and ledges are climbed by the up and down passes alone, so an edge never reads
  // as a ramp.
  Vec3 remaining = side;
  for (int i = 0; i < kSlideIterations; ++i) {
    const float length = glm::length(remaining);
    if (length < kTiny) break;
    const Vec3 dir = remaining / length;
    float moved;
    const SweepResult h = cast(dir, length, moved);
    if (!h.hit) break;
    Vec3 n(h.normal.x, 0, h.normal.z);
    const float nl = glm::length(n);
    if (nl < 1e-4f) break;
    n /= nl;
    out.flags = out.flags | CollisionFlags::Sides;
    Vec3 rest = dir * (length - moved);
    rest -= n * glm::dot(rest, n);
    // Never turn back against the intended motion: that is how corners jitter.
    if (glm::dot(rest, side) <= kTiny) break;
    remaining = rest;
  }

  // Down.
  const float fall = down + std::max(risen - up, 0.0f);
  if (fall > kTiny) {
    float moved;
    const SweepResult h = cast(-kUp, fall, moved);
    if (h.hit) {
      if (h.normal.y > kTiny) out.flags = out.flags | CollisionFlags::Below;
      // A step may end on flat ground or a walkable ramp, on a ledge no higher than the step
      // offset; not perched on the edge of a taller one.
      if (stepUp > 0 &&
          (h.point.y - m.feet > m.stepLimit || (h.normal.y < m.cosLimit && surfaceNormal(h, pos).y < m.cosLimit)))
        out.badStep = true;
    }
  }
}

CollisionFlags WorldImpl::move(CharacterController& cc, Vec3 motion) {
  ready();
  ColliderSlot* self = cc.slot_;
  if (!self || !self->built || !self->object) return CollisionFlags::None;
  syncObject(*self);  // a teleport or a new radius since the last step counts from here
  if (!self->object) return CollisionFlags::None;

  const float cosLimit = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f))) - 1e-4f;
  const Vec3 origin = toVec(self->object->getWorldTransform().getOrigin());

  MoveSpec spec;
  spec.self = self;
  spec.start = origin;
  spec.motion = motion;
  spec.skin = std::max(cc.skinWidth, 1e-3f);
  spec.cosLimit = cosLimit;
  // Rise by the step offset, or by what the steepest walkable ramp rises over this move,
  // so ramps are climbed whatever the step offset; the down pass rejects steeper landings.
  const float sideways = std::sqrt(motion.x * motion.x + motion.z * motion.z);
  const float slopeRise = sideways * std::sqrt(std::max(1 - cosLimit * cosLimit, 0.0f)) / std::max(cosLimit, 1e-3f);
  const float stepOffset = std::max(cc.stepOffset, 0.0f);
  spec.lift = std::max(stepOffset, std::min(slopeRise, sideways * 10)) + 1e-3f;
  const auto& capsule = static_cast<const btCapsuleShape&>(*self->shape);
  const float radius = capsule.getRadius();
  spec.feet = origin.y - capsule.getHalfHeight() - radius;
  // A ramp touches the lower sphere at radius * (1 - cos(angle)) above its bottom.
  spec.stepLimit = std::max(stepOffset, slopeRise + radius * (1 - cosLimit)) + spec.skin;
  depenetrate(*self, spec.start);

  // Steps are taken only from the ground, and not while going up.
  const bool step = cc.grounded_ && motion.y <= 0 && sideways > kTiny;
  MoveAttempt done;
  attempt(spec, step, done);
  if (done.badStep) attempt(spec, false, done);

  const Vec3 delta = done.position - origin;
  Transform& t = cc.transform();
  if (delta != Vec3(0)) t.setPosition(t.position() + delta);
  self->object->setWorldTransform(pose(done.position, Quat(1, 0, 0, 0)));
  world_.updateSingleAabb(self->object.get());
  readPlacement(t, self->placedAt);

  const float dt = cc.time().deltaTime();
  cc.velocity_ = dt > 0 ? delta / dt : Vec3(0);
  cc.flags_ = done.flags;
  cc.grounded_ = any(done.flags & CollisionFlags::Below);

  // Contacts go out once the move is complete, so handlers see where it ended.
  const float length = glm::length(motion);
  const Vec3 direction = length > 0 ? motion / length : Vec3(0);
  std::array<Ref<Collider>, kMaxHits> hitRefs;
  for (int i = 0; i < done.hitCount; ++i) hitRefs[static_cast<size_t>(i)] = done.hits[static_cast<size_t>(i)].collider;
  Ref<CharacterController> me(&cc);
  for (int i = 0; i < done.hitCount; ++i) {
    Collider* other = hitRefs[static_cast<size_t>(i)].get();
    if (!other || !me) continue;
    const MoveAttempt::Hit& h = done.hits[static_cast<size_t>(i)];
    ControllerHit hit;
    hit.controller = &cc;
    hit.collider = other;
    hit.object = &other->object();
    hit.rigidbody = other->attachedBody();
    hit.point = h.point;
    hit.normal = h.normal;
    hit.moveDirection = direction;
    hit.moveLength = h.travelled;
    cc.object().forEachWith(kControllerHit, [&](Component& c) { c.onControllerHit(hit); });
  }
  return done.flags;
}

}  // namespace physics_detail

void registerCharacterControllerTypes(TypeRegistry& registry) {
  registry.add<CharacterController>("CharacterController")
      .base<Collider>()
      .field("radius", &CharacterController::radius, "metres, before scaling").atLeast(0)
      .field("height", &CharacterController::height, "metres end to end, both caps included, before scaling").atLeast(0)
      .field("center", &CharacterController::center, "of the capsule, in the object's space")
      .field("stepOffset", &CharacterController::stepOffset, "metres: the highest ledge a move climbs").atLeast(0)
      .field("slopeLimit", &CharacterController::slopeLimit, "degrees: steeper ground is a wall")
      .field("skinWidth", &CharacterController::skinWidth, "the gap kept to every surface, metres").atLeast(0);
}

}  // namespace engine
