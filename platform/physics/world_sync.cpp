// Keeping Bullet where the transforms are, and the transforms where Bullet moved them.
#include <utility>

#include "platform/core/object.h"
#include "platform/core/parallel.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_helpers.h"
#include "platform/physics/world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {
// A sync shares its reads out in runs of kCollidersATask colliders once there are
// kFewestCollidersShared: below that, waking the other threads costs more than the reads save
// (bench/physics, 100 movers: a step of 35 us shared out, 25 us alone).
constexpr size_t kCollidersATask = 64;
constexpr size_t kFewestCollidersShared = 512;

// What updateSingleAabb does first: the shape's box at `at`, grown by Bullet's contact margin.
// A capsule, a crowd's shape, takes Bullet's own arithmetic without the virtual call.
void boxWithMargin(const btCollisionShape& shape, const btTransform& at, btVector3& min, btVector3& max) {
  if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE)
    static_cast<const btCapsuleShape&>(shape).btCapsuleShape::getAabb(at, min, max);
  else
    shape.getAabb(at, min, max);
  const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  min -= margin;
  max += margin;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Keeping Bullet where the transforms are

void WorldImpl::syncTransforms() {
  if (needsFlush_) flush();
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]->built) syncBody(*bodies_[i]);
  // Reading each collider's transform and fields, and placing the ones that only moved, is
  // most of a sync of many moved colliders: on all cores. The trees, and whatever else a
  // change sets off, change one collider at a time, in the order they joined.
  const size_t n = colliders_.size();
  looks_.resize(n);
  syncSteps_.resize(n);
  forEachInParallel(n, grainFor(n, kFewestCollidersShared, kCollidersATask),
                    [&](size_t i) { syncSteps_[i] = prepareSync(*colliders_[i], looks_[i]); });
  for (size_t i = 0; i < n; ++i) {
    switch (syncSteps_[i]) {
      case SyncStep::None:
        break;
      case SyncStep::Box:
        // What updateSingleAabb does last; its check for runaway boxes is for dynamic bodies.
        // The proxy and how it moves were read on all cores: a crowd's objects lie far apart.
        broadphase_.moveBox(looks_[i].proxy, looks_[i].boxMin, looks_[i].boxMax, &dispatcher_, looks_[i].boxMove);
        break;
      case SyncStep::Object:
        syncObject(*colliders_[i], looks_[i]);
        break;
      case SyncStep::Pend:
        pend(*colliders_[i]);
        break;
    }
  }
  if (needsFlush_) flush();
}

SyncStep WorldImpl::prepareSync(ColliderSlot& s, ColliderLook& l) const {
  if (!s.built) return SyncStep::None;
  const Collider& c = *s.collider;
  if (!s.object) {
    // Inert (its fields made no shape): try again once they change. A body's part syncs with it.
    if (s.attached && s.part >= 0) return SyncStep::None;
    return keyOf(c, c.isController_, c.shapeVersion_) == s.key ? SyncStep::None : SyncStep::Pend;
  }
  look(s, l);
  if (!l.moved && !l.reshaped) return SyncStep::None;
  if (l.reshaped || s.actor.motion == Motion::Static) return SyncStep::Object;
  btCollisionObject& o = *s.object;
  s.placedAt = l.placement;
  o.setWorldTransform(l.pose);
  boxWithMargin(*o.getCollisionShape(), l.pose, l.boxMin, l.boxMax);
  l.proxy = o.getBroadphaseHandle();
  l.boxMove = broadphase_.moveOf(actorOf(&o));
  return SyncStep::Box;
}

void WorldImpl::syncBody(BodySlot& b) {
  Rigidbody& rb = *b.body;
  bool rebuild = b.dirty || rb.mass != b.builtMass || rb.isKinematic != b.builtKinematic;
  scratch_.clear();
  for (ColliderSlot* p : b.parts) {
    const Collider& c = *p->collider;
    const ShapeKey key = keyOf(c, false, c.shapeVersion_);
    glm::mat4 m;
    Quat turn;
    relativePlacement(*p, b, m, turn);
    if (key.trigger != p->key.trigger) {
      scratch_.push_back(p);  // a part turned trigger: it leaves the compound
      continue;
    }
    if (key == p->key && m == p->placed) continue;
    const Vec3 scale = c.transform().lossyScale();
    if (!(key == p->key) || scale != p->scale) {
      p->key = key;
      buildShape(*p, scale);
    }
    rebuild = true;
  }
  for (ColliderSlot* p : scratch_) {
    unbuild(*p);
    pend(*p);
  }
  if (rebuild) rebuildBody(b);

  btRigidBody& r = *b.rigid;
  const Transform& t = rb.transform();
  Vec3 position = t.position();
  Quat rotation = t.rotation();
  const bool target = rb.targetPosition_ || rb.targetRotation_;
  if (target) {
    position = rb.targetPosition_.value_or(position);
    rotation = rb.targetRotation_.value_or(rotation);
    rb.targetPosition_.reset();
    rb.targetRotation_.reset();
    b.targetApplied = true;
  }
  if (target || position != b.placedPosition || rotation != b.placedRotation) {
    const btTransform at = pose(position, rotation) * b.principal;
    r.setWorldTransform(at);
    // A dynamic body is teleported; a kinematic one sweeps there and pushes what it meets.
    if (!b.builtKinematic) {
      r.setInterpolationWorldTransform(at);
      r.activate(true);
    }
    b.placedPosition = position;
    b.placedRotation = rotation;
    // Its box follows at once, so queries before the next step find it where it was put.
    world_.updateSingleAabb(&r);
  }
}

btRigidBody* WorldImpl::syncedBody(const Rigidbody& body, btTransform& principal) {
  ready();
  BodySlot* b = body.slot_;
  if (!b || !b->built) return nullptr;
  syncBody(*b);
  principal = b->principal;
  return b->rigid.get();
}

void WorldImpl::look(const ColliderSlot& s, ColliderLook& l) const {
  const Collider& c = *s.collider;
  const Transform& t = c.transform();
  readPlacement(t, l.placement);
  const Placement& p = l.placement;
  l.moved = !samePlace(p, s.placedAt);
  // A root's world scale, position and rotation are the local values just read.
  l.reshaped = !(keyOf(c, c.isController_, c.shapeVersion_) == s.key) ||
               (l.moved && (p.root ? p.scale : t.lossyScale()) != s.scale);
  if (l.moved && !l.reshaped) l.pose = p.root ? objectPose(s, p.position, p.rotation) : objectPose(s);
}

void WorldImpl::syncObject(ColliderSlot& s) {
  ColliderLook l;
  look(s, l);
  syncObject(s, l);
}

void WorldImpl::syncObject(ColliderSlot& s, const ColliderLook& look) {
  const Collider& c = *s.collider;
  const bool moved = look.moved;
  const bool reshaped = look.reshaped;
  if (reshaped) {
    const ShapeKey key = keyOf(c, c.isController_, c.shapeVersion_);
    if (key.trigger != s.key.trigger) {
      unbuild(s);
      pend(s);
      return;
    }
    s.key = key;
    // Bullet keeps per-pair state about shapes: drop the pairs before the old shape goes.
    btCollisionObject& o = *s.object;
    auto old = std::move(s.shape);
    if (!buildShape(s, c.transform().lossyScale())) {
      unbuild(s);
      s.built = true;  // inert until its fields change again
      s.key = key;
      return;
    }
    o.setCollisionShape(s.shape.get());
    refreshProxy(o);
  }
  // A new shape may have a new centre: the pose follows the fields even when nothing moved.
  if (!moved && !reshaped) return;
  btCollisionObject& o = *s.object;
  s.placedAt = look.placement;
  o.setWorldTransform(reshaped ? objectPose(s) : look.pose);  // a new shape may have a new centre
  if (moved && s.actor.motion == Motion::Static) {
    // A static collider moved by code acts as kinematic from now on, so triggers see it.
    s.actor.motion = Motion::Kinematic;
    o.setCollisionFlags((o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                        btCollisionObject::CF_KINEMATIC_OBJECT);
    o.forceActivationState(DISABLE_DEACTIVATION);
    refreshProxy(o);
  }
  world_.updateSingleAabb(&o);
}

void WorldImpl::writeBack() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodySlot& b = *bodies_[i];
    if (!b.rigid) continue;
    const bool write = b.builtKinematic ? b.targetApplied : b.rigid->isActive();
    b.targetApplied = false;
    if (!write) continue;
    const btTransform at = b.rigid->getWorldTransform() * b.principal.inverse();
    Transform& t = b.body->transform();
    t.setPosition(toVec(at.getOrigin()));
    t.setRotation(toQuat(at.getRotation()));
    // Read back what the transform holds, so the next sync sees no change of its own making.
    b.placedPosition = t.position();
    b.placedRotation = t.rotation();
  }
}

}  // namespace engine
