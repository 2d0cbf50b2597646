#include "platform/physics/physics_world.h"

#include <stdexcept>
#include <string>

#include "platform/core/object.h"
#include "platform/physics/world_helpers.h"
#include "platform/physics/world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

bool meetsTrigger(const btBroadphasePair& pair) {
  auto trigger = [](const btBroadphaseProxy* p) {
    const Actor* a = actorOf(static_cast<const btCollisionObject*>(p->m_clientObject));
    return a && a->trigger;
  };
  return trigger(pair.m_pProxy0) || trigger(pair.m_pProxy1);
}

void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto& ours = static_cast<Dispatcher&>(dispatcher);
  // A trigger wants what overlaps now. Bullet keeps a pair's points from step to step and drops
  // one only once it lies apart along its old normal or slides off sideways, so a collider that
  // goes on through a trigger, along the face it came in by, would stay in it until their boxes
  // in the broad phase part.
  if (pair.m_algorithm && meetsTrigger(pair)) {
    ours.manifolds.clear();
    pair.m_algorithm->getAllContactManifolds(ours.manifolds);
    for (int i = 0; i < ours.manifolds.size(); ++i) ours.manifolds[i]->clearManifold();
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  if (pair.m_algorithm) ours.world->pruneIgnored(pair);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Actors and slots

ColliderSlot* Actor::colliderAt(int index) const {
  if (single) return single;
  if (!body || body->parts.empty()) return nullptr;
  if (body->parts.size() == 1) return body->parts[0];
  return index >= 0 && static_cast<size_t>(index) < body->parts.size() ? body->parts[static_cast<size_t>(index)]
                                                                       : nullptr;
}

Motion ColliderSlot::motion() const {
  if (object) return actor.motion;
  return attached ? attached->actor.motion : Motion::Static;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const Actor* a = actorOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const Actor* b = actorOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  return a && b && world->admits(*a, *b);
}

// ---------------------------------------------------------------------------------------
// Construction

WorldImpl::WorldImpl(Scene& scene, PhysicsWorld& owner)
    : scene_(scene),
      owner_(owner),
      dispatcher_(&config_, this),
      world_(&dispatcher_, &broadphase_, &solver_, &config_),
      filter_(this) {
  world_.getPairCache()->setOverlapFilterCallback(&filter_);
  dispatcher_.setNearCallback(&nearCallback);
  // Static objects sleep; we move their bounds ourselves when their transforms move.
  world_.setForceUpdateAllAabbs(false);
  gravity_ = scene.settings.gravity;
  world_.setGravity(toBt(gravity_));
  probe_.setCollisionShape(&probeSphere_);
  // A box that moved out of its slack is stretched ahead by half its size, so a walking crowd
  // goes back into the tree every few steps instead of nearly every step (colliders moved by
  // code stretch farther: Broadphase::setAabb).
  broadphase_.setVelocityPrediction(0.5f);
}

WorldImpl::~WorldImpl() {
  // Bullet's world touches its objects when it goes, so they leave it first.
  for (auto& b : bodies_)
    if (b->rigid) world_.removeRigidBody(b->rigid.get());
  for (auto& c : colliders_)
    if (c->object) world_.removeCollisionObject(c->object.get());
}

// ---------------------------------------------------------------------------------------
// Bullet helpers

void WorldImpl::wakeTouching(btCollisionObject& object) {
  // Bullet does not wake what rested on an object that goes away or changes.
  const int n = dispatcher_.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (a == &object) const_cast<btCollisionObject*>(b)->activate(true);
    if (b == &object) const_cast<btCollisionObject*>(a)->activate(true);
  }
}

void WorldImpl::refreshProxy(btCollisionObject& object) {
  wakeTouching(object);
  world_.refreshBroadphaseProxy(&object);
  world_.updateSingleAabb(&object);
}

btRigidBody* WorldImpl::liveBody(const Rigidbody& body) {
  if (!body.slot_) return nullptr;
  ready();
  return body.slot_ ? body.slot_->rigid.get() : nullptr;
}

// ---------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<WorldImpl>(scene, *this)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float step) { impl_->step(step); }

void PhysicsWorld::reparented(SceneObject& object) { impl_->reparented(object); }

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance, uint32_t layerMask,
                           TriggerQuery triggers) {
  return impl_->raycast({origin, direction, maxDistance, layerMask, triggers}, hit);
}

bool PhysicsWorld::linecast(Vec3 from, Vec3 to, RayHit& hit, uint32_t layerMask, TriggerQuery triggers) {
  const float length = glm::length(to - from);
  if (!(length > 0)) return false;
  return impl_->raycast({from, to - from, length, layerMask, triggers}, hit);
}

size_t PhysicsWorld::raycastBatch(std::span<const RayQuery> rays, std::span<RayHit> hits) {
  if (rays.size() != hits.size())
    throw std::invalid_argument("raycastBatch: " + std::to_string(rays.size()) + " rays but room for " +
                                std::to_string(hits.size()) + " hits");
  return impl_->raycastBatch(rays, hits);
}

size_t PhysicsWorld::overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, uint32_t layerMask,
                                   TriggerQuery triggers) {
  return impl_->overlapSphere(center, radius, out, layerMask, triggers);
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) { impl_->ignore(a, b, ignore); }

bool PhysicsWorld::isIgnoring(const Collider& a, const Collider& b) const { return impl_->ignoring(a, b); }

void PhysicsWorld::syncTransforms() { impl_->syncTransforms(); }

const std::string& RayHit::tag() const {
  static const std::string none;
  return object ? object->tag : none;
}

const std::string& Collision::tag() const {
  static const std::string none;
  return object ? object->tag : none;
}

}  // namespace engine
