// Stepping the world, then finding the touching pairs and delivering their contacts.
#include <algorithm>
#include <utility>

#include "platform/core/object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_helpers.h"
#include "platform/physics/world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

// Points closer than this count as touching, for contacts and triggers alike.
constexpr float kContactOffset = 0.01f;

// What a fast body's swept sphere may meet: what its discrete contacts would meet, and only
// surfaces it moves into, never one it leaves or slides along.
struct FastBodySweep : btCollisionWorld::ClosestConvexResultCallback {
  FastBodySweep(const WorldImpl& w, const btCollisionObject& me, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), world(w), me(me) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == &me || !other->hasContactResponse()) return false;
    const Actor* a = actorOf(&me);
    const Actor* b = actorOf(other);
    return a && b && world.admits(*a, *b);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (normal.dot(m_convexToWorld - m_convexFromWorld) >= 0) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  const WorldImpl& world;
  const btCollisionObject& me;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Stepping

void WorldImpl::step(float dt) {
  if (!(dt > 0)) return;
  lastStep_ = dt;
  if (scene_.settings.gravity != gravity_) {
    gravity_ = scene_.settings.gravity;
    world_.setGravity(toBt(gravity_));
    for (auto& b : bodies_)
      if (b->rigid && b->body->useGravity) {
        b->rigid->setGravity(toBt(gravity_));
        b->rigid->activate(true);
      }
  }
  syncTransforms();
  for (auto& b : bodies_) {
    if (!b->rigid) continue;
    applySettings(*b, dt);
    b->preStepVelocity = toVec(b->rigid->getLinearVelocity());
    b->preStepOrigin = b->rigid->getWorldTransform().getOrigin();
  }
  world_.stepSimulation(dt, 0, dt);
  const bool putBack = sweepFastBodies();
  writeBack();
  // A body put back against something must touch it in this step's contacts: the next step
  // may be too late, since a controller moved in between slides clear of the body first.
  if (putBack)
    world_.performDiscreteCollisionDetection();
  else
    world_.updateAabbs();  // queries until the next step see bodies where they are now
  scanContacts();
  deliver();
}

// Bullet sweeps a fast body only when the body's own shape is convex, and ours are always
// compounds. So each body that moved further in the step than its threshold (set when it is
// built) sweeps its sphere along the way afterwards; one that passed into something is put
// back where the sphere met it, as Bullet would have done, and touches it in this step's
// contacts; the solver stops it there in the next step.
bool WorldImpl::sweepFastBodies() {
  bool putBack = false;
  for (auto& b : bodies_) {
    btRigidBody* r = b->rigid.get();
    if (!r || r->isStaticOrKinematicObject() || r->getCcdSquareMotionThreshold() <= 0) continue;
    const btVector3 from = b->preStepOrigin;
    const btVector3 to = r->getWorldTransform().getOrigin();
    if ((to - from).length2() <= r->getCcdSquareMotionThreshold()) continue;
    const btSphereShape sphere(r->getCcdSweptSphereRadius());
    FastBodySweep hit(*this, *r, from, to);
    // None of Bullet's allowed penetration (4 cm): with it the cast of so small a sphere
    // misses thin ground altogether.
    world_.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                           btTransform(btQuaternion::getIdentity(), to), hit, 0);
    if (!hit.hasHit() || hit.m_closestHitFraction >= 1) continue;
    btTransform met = r->getWorldTransform();
    met.setOrigin(from.lerp(to, hit.m_closestHitFraction));
    r->setWorldTransform(met);
    r->setInterpolationWorldTransform(met);
    putBack = true;
  }
  return putBack;
}

Vec3 WorldImpl::velocityOf(const ColliderSlot& s) const {
  if (s.attached) return s.attached->preStepVelocity;
  if (s.collider->isController_) return static_cast<const CharacterController&>(*s.collider).velocity();
  return Vec3(0);
}

void WorldImpl::scanContacts() {
  current_.clear();
  const int manifolds = dispatcher_.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (!points) continue;
    const Actor* a0 = actorOf(m->getBody0());
    const Actor* a1 = actorOf(m->getBody1());
    if (!a0 || !a1) continue;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kContactOffset) continue;
      ColliderSlot* c0 = a0->colliderAt(pt.m_index0);
      ColliderSlot* c1 = a1->colliderAt(pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      Touch t;
      t.trigger = c0->isTrigger() || c1->isTrigger();
      if (!t.trigger && c0->motion() != Motion::Dynamic && c1->motion() != Motion::Dynamic) continue;
      // Bullet's normal is on body 1, pointing at body 0.
      Vec3 normal = toVec(pt.m_normalWorldOnB);
      if (c0->serial > c1->serial) {
        std::swap(c0, c1);
        normal = -normal;
      }
      t.s0 = c0->serial;
      t.s1 = c1->serial;
      t.c0 = c0->collider;
      t.c1 = c1->collider;
      t.depth = pt.getDistance();
      t.point = toVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      t.normal = normal;
      t.v0 = velocityOf(*c0);
      t.v1 = velocityOf(*c1);
      current_.push_back(t);
    }
  }
  auto before = [](const Touch& x, const Touch& y) {
    if (x.s0 != y.s0) return x.s0 < y.s0;
    if (x.s1 != y.s1) return x.s1 < y.s1;
    return x.trigger < y.trigger;
  };
  auto same = [](const Touch& x, const Touch& y) { return x.s0 == y.s0 && x.s1 == y.s1 && x.trigger == y.trigger; };
  // Sorted by join order, never by address: delivery is the same on every run.
  std::sort(current_.begin(), current_.end(), [&](const Touch& x, const Touch& y) {
    if (!same(x, y)) return before(x, y);
    return x.depth < y.depth;  // the deepest point of a pair first
  });
  current_.erase(std::unique(current_.begin(), current_.end(), same), current_.end());

  exits_.clear();
  enters_.clear();
  size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && before(previous_[i], current_[j]))) {
      // A pair whose collider left the world (disabled, deactivated, destroyed) ends
      // silently: handlers never hear about a collider that is already gone.
      if (previous_[i].trigger && alive(previous_[i])) exits_.push_back(previous_[i]);
      ++i;
    } else if (i == previous_.size() || before(current_[j], previous_[i])) {
      enters_.push_back(current_[j]);
      ++j;
    } else {
      ++i, ++j;
    }
  }
  previous_.swap(current_);
}

bool WorldImpl::alive(const Touch& t) const {
  const Collider* a = t.c0.get();
  const Collider* b = t.c1.get();
  return a && b && a->slot_ && b->slot_ && a->slot_->serial == t.s0 && b->slot_->serial == t.s1;
}

void WorldImpl::deliver() {
  // Exits first, so a pair that leaves one volume and enters another is seen in that order.
  for (size_t i = 0; i < exits_.size(); ++i) {
    const Touch& t = exits_[i];
    if (alive(t)) sendTrigger(*t.c0.get(), *t.c1.get(), false);
    if (alive(t)) sendTrigger(*t.c1.get(), *t.c0.get(), false);
  }
  for (size_t i = 0; i < enters_.size(); ++i) {
    const Touch& t = enters_[i];
    if (t.trigger) {
      if (alive(t)) sendTrigger(*t.c0.get(), *t.c1.get(), true);
      if (alive(t)) sendTrigger(*t.c1.get(), *t.c0.get(), true);
      continue;
    }
    if (alive(t)) {
      Collider& a = *t.c0.get();
      Collider& b = *t.c1.get();
      sendCollision(a, {&b, &b.object(), b.attachedBody(), &a, t.point, t.normal, t.v1 - t.v0});
    }
    if (alive(t)) {
      Collider& a = *t.c0.get();
      Collider& b = *t.c1.get();
      sendCollision(b, {&a, &a.object(), a.attachedBody(), &b, t.point, -t.normal, t.v0 - t.v1});
    }
  }
}

void WorldImpl::sendTrigger(Collider& self, Collider& other, bool enter) {
  auto visit = [&](SceneObject& o) {
    o.forEachWith(enter ? kTriggerEnter : kTriggerExit, [&](Component& c) {
      if (enter)
        c.onTriggerEnter(other);
      else
        c.onTriggerExit(other);
    });
  };
  SceneObject& own = self.object();
  visit(own);
  // The body's object hears about its colliders' contacts too: that is where the
  // script that owns the body usually lives.
  if (Rigidbody* rb = self.attachedBody(); rb && &rb->object() != &own) visit(rb->object());
}

void WorldImpl::sendCollision(Collider& self, const Collision& collision) {
  auto visit = [&](SceneObject& o) {
    o.forEachWith(kCollisionEnter, [&](Component& c) { c.onCollisionEnter(collision); });
  };
  SceneObject& own = self.object();
  visit(own);
  if (Rigidbody* rb = self.attachedBody(); rb && &rb->object() != &own) visit(rb->object());
}

}  // namespace engine
