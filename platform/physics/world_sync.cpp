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
constexpr size_t kCollidersATask = 64;
}  // namespace

// ---------------------------------------------------------------------------------------
// Keeping Bullet where the transforms are

void DynamicsWorld::updateAabbs() {
  // Kinematic bodies count as static to Bullet (no mass): their flags say nothing here.
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY && o->isActive()) updateSingleAabb(o);
  }
}

void WorldImpl::syncTransforms() {
  if (needsFlush_) flush();
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]->built) syncBody(*bodies_[i]);
  // Reading each collider's transform and fields is most of a sync of many moved colliders,
  // and changes nothing: on all cores. Bullet's objects and trees change one at a time.
  looks_.resize(colliders_.size());
  forEachInParallel(colliders_.size(), kCollidersATask, [&](size_t i) {
    const ColliderSlot& s = *colliders_[i];
    if (s.built && s.object) looks_[i] = look(s);
  });
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderSlot& s = *colliders_[i];
    if (!s.built) continue;
    if (s.object) {
      syncObject(s, looks_[i]);
    } else if (!s.attached || s.part < 0) {
      // Inert (its fields made no shape): try again once they change.
      const Collider& c = *s.collider;
      if (!(keyOf(c, c.isController_, c.shapeVersion_) == s.key)) pend(s);
    }
  }
  if (needsFlush_) flush();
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

ColliderLook WorldImpl::look(const ColliderSlot& s) const {
  const Collider& c = *s.collider;
  ColliderLook l;
  l.key = keyOf(c, c.isController_, c.shapeVersion_);
  l.matrix = c.transform().localToWorld();
  l.moved = l.matrix != s.placed;
  l.reshaped = !(l.key == s.key) || (l.moved && c.transform().lossyScale() != s.scale);
  if (l.moved && !l.reshaped) l.pose = objectPose(s);
  return l;
}

void WorldImpl::syncObject(ColliderSlot& s, const ColliderLook& look) {
  const Collider& c = *s.collider;
  const ShapeKey& key = look.key;
  const bool moved = look.moved;
  const bool reshaped = look.reshaped;
  if (reshaped) {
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
  s.placed = look.matrix;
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
