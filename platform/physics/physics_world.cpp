#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

// Surfaces grip a little and never bounce, whatever they are made of.
constexpr float kFriction = 0.6f;
// Points closer than this count as touching, for contacts and triggers alike.
constexpr float kContactOffset = 0.01f;

const Actor* actorOf(const btCollisionObject* o) {
  return o ? static_cast<const Actor*>(o->getUserPointer()) : nullptr;
}

uint64_t idOf(const Collider& c) {
  const HandleId id = c.handleId();
  return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

std::pair<uint64_t, uint64_t> pairKey(const Collider& a, const Collider& b) {
  const uint64_t x = idOf(a), y = idOf(b);
  return x < y ? std::pair{x, y} : std::pair{y, x};
}

float maxAbs(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

glm::mat4 localMatrix(const Transform& t) {
  return glm::scale(glm::translate(glm::mat4(1), t.localPosition) * glm::mat4_cast(t.localRotation), t.localScale);
}

// Bullet's damping scales velocity by (1 - d)^dt; we want 1 / (1 + drag * dt) per step.
float dampingFor(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  const float perStep = 1.0f / (1.0f + drag * dt);
  return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

ShapeKey keyOf(const Collider& c, bool controller, uint32_t version) {
  ShapeKey k;
  k.kind = c.shape();
  k.trigger = c.isTrigger && !controller;
  k.version = version;
  auto put = [&](size_t at, Vec3 v) {
    k.values[at] = v.x;
    k.values[at + 1] = v.y;
    k.values[at + 2] = v.z;
  };
  switch (k.kind) {
    case ColliderShape::Box: {
      const auto& b = static_cast<const BoxCollider&>(c);
      put(0, b.center);
      put(3, b.size);
      break;
    }
    case ColliderShape::Sphere: {
      const auto& s = static_cast<const SphereCollider&>(c);
      put(0, s.center);
      k.values[3] = s.radius;
      break;
    }
    case ColliderShape::Capsule:
      if (controller) {
        const auto& cc = static_cast<const CharacterController&>(c);
        put(0, cc.center);
        k.values[3] = cc.radius;
        k.values[4] = cc.height;
        k.values[5] = cc.skinWidth;
      } else {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        put(0, cap.center);
        k.values[3] = cap.radius;
        k.values[4] = cap.height;
      }
      break;
    case ColliderShape::Mesh: {
      const auto& m = static_cast<const MeshCollider&>(c);
      k.data0 = m.vertices.data();
      k.size0 = m.vertices.size();
      k.data1 = m.triangles.data();
      k.size1 = m.triangles.size();
      break;
    }
    case ColliderShape::Terrain: {
      const auto& t = static_cast<const TerrainCollider&>(c);
      k.values = {t.width, t.length, t.heightScale, static_cast<float>(t.resolution), 0, 0, 0, 0};
      k.data0 = t.heights.data();
      k.size0 = t.heights.size();
      break;
    }
  }
  return k;
}

void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  if (pair.m_algorithm) static_cast<Dispatcher&>(dispatcher).world->pruneIgnored(pair);
}

template <class Slot>
void eraseSlot(std::vector<std::unique_ptr<Slot>>& list, Slot& s) {
  const size_t at = s.index;
  if (at + 1 != list.size()) {
    list[at] = std::move(list.back());
    list[at]->index = at;
  }
  list.pop_back();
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
}

WorldImpl::~WorldImpl() {
  // Bullet's world touches its objects when it goes, so they leave it first.
  for (auto& b : bodies_)
    if (b->rigid) world_.removeRigidBody(b->rigid.get());
  for (auto& c : colliders_)
    if (c->object) world_.removeCollisionObject(c->object.get());
}

// ---------------------------------------------------------------------------------------
// Membership

void WorldImpl::addCollider(Collider& c) {
  if (c.slot_) return;
  auto made = std::make_unique<ColliderSlot>();
  made->world = this;
  made->collider = &c;
  made->serial = nextSerial_++;
  made->index = colliders_.size();
  c.slot_ = made.get();
  colliders_.push_back(std::move(made));
  pend(*c.slot_);
}

void WorldImpl::removeCollider(Collider& c) {
  ColliderSlot* s = c.slot_;
  if (!s) return;
  if (s->built)
    unbuild(*s);
  else
    std::erase(pendingColliders_, s);
  c.slot_ = nullptr;
  eraseSlot(colliders_, *s);
}

void WorldImpl::addBody(Rigidbody& rb) {
  if (rb.slot_) return;
  auto made = std::make_unique<BodySlot>();
  made->world = this;
  made->body = &rb;
  made->serial = nextSerial_++;
  made->index = bodies_.size();
  made->actor.body = made.get();
  made->actor.owner = made.get();
  rb.slot_ = made.get();
  bodies_.push_back(std::move(made));
  pendingBodies_.push_back(rb.slot_);
  needsFlush_ = true;
}

void WorldImpl::removeBody(Rigidbody& rb) {
  BodySlot* b = rb.slot_;
  if (!b) return;
  if (b->rigid) {
    rb.velocity_ = toVec(b->rigid->getLinearVelocity());
    rb.angularVelocity_ = toVec(b->rigid->getAngularVelocity());
    wakeTouching(*b->rigid);
    world_.removeRigidBody(b->rigid.get());
  }
  std::erase(pendingBodies_, b);
  // Its colliders stay in the world: static now, or part of an outer body.
  for (ColliderSlot* p : b->parts) {
    p->attached = nullptr;
    p->part = -1;
    p->built = false;
    pend(*p);
  }
  b->parts.clear();
  scratch_.assign(b->riders.begin(), b->riders.end());
  for (ColliderSlot* r : scratch_) {
    unbuild(*r);
    pend(*r);
  }
  rb.slot_ = nullptr;
  eraseSlot(bodies_, *b);
}

void WorldImpl::pend(ColliderSlot& s) {
  s.built = false;
  pendingColliders_.push_back(&s);
  needsFlush_ = true;
}

BodySlot* WorldImpl::resolveBody(const Collider& c) const {
  if (c.isController_) return nullptr;  // a controller is never part of a body
  for (const SceneObject* o = &c.object(); o; o = o->parent())
    if (const Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->slot_) return rb->slot_;
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Building

void WorldImpl::flush() {
  needsFlush_ = false;
  // Bodies first, so the colliders built next find them.
  for (size_t i = 0; i < pendingBodies_.size(); ++i) buildBody(*pendingBodies_[i]);
  pendingBodies_.clear();
  for (size_t i = 0; i < pendingColliders_.size(); ++i) buildCollider(*pendingColliders_[i]);
  pendingColliders_.clear();
  if (anyDirtyBody_) {
    anyDirtyBody_ = false;
    for (auto& b : bodies_)
      if (b->built && b->dirty) rebuildBody(*b);
  }
}

void WorldImpl::buildBody(BodySlot& b) {
  b.built = true;
  b.dirty = true;
  anyDirtyBody_ = true;
  // Colliders already in the world below this body now move with it.
  for (Collider* c : b.body->object().getComponentsInChildren<Collider>()) {
    ColliderSlot* s = c->slot_;
    if (!s || !s->built || s->attached == &b || resolveBody(*c) != &b) continue;
    unbuild(*s);
    pend(*s);
  }
}

void WorldImpl::buildCollider(ColliderSlot& s) {
  if (s.built) return;  // pended twice before one flush: built already
  Collider& c = *s.collider;
  const bool controller = c.isController_;
  s.built = true;
  s.attached = resolveBody(c);
  s.key = keyOf(c, controller, c.shapeVersion_);
  if (!buildShape(s, c.transform().lossyScale())) return;  // inert until its fields make sense
  if (!s.attached) {
    makeObject(s, controller ? Motion::Kinematic : Motion::Static, s.key.trigger, nullptr);
  } else if (s.key.trigger) {
    makeObject(s, Motion::Kinematic, true, s.attached);
    s.attached->riders.push_back(&s);
  } else if (s.key.kind == ColliderShape::Mesh || s.key.kind == ColliderShape::Terrain) {
    log().warn("{}: a {} collider cannot be part of a rigid body; it is left out", c.object().path(),
               s.key.kind == ColliderShape::Mesh ? "mesh" : "terrain");
  } else {
    s.attached->parts.push_back(&s);
    s.attached->dirty = true;
    anyDirtyBody_ = true;
  }
}

bool WorldImpl::buildShape(ColliderSlot& s, Vec3 scale) {
  const Collider& c = *s.collider;
  s.shape.reset();
  s.sweepShape.reset();
  s.meshArrays.reset();
  s.scale = scale;
  s.offset = Vec3(0);
  s.volume = 0;
  constexpr float kSmallest = 1e-4f;
  switch (s.key.kind) {
    case ColliderShape::Box: {
      const auto& b = static_cast<const BoxCollider&>(c);
      const Vec3 half = glm::max(glm::abs(b.size * scale) * 0.5f, Vec3(kSmallest));
      s.shape = std::make_unique<btBoxShape>(toBt(half));
      s.offset = b.center * scale;
      s.volume = 8 * half.x * half.y * half.z;
      return true;
    }
    case ColliderShape::Sphere: {
      const auto& sp = static_cast<const SphereCollider&>(c);
      const float r = std::max(std::abs(sp.radius) * maxAbs(scale), kSmallest);
      s.shape = std::make_unique<btSphereShape>(r);
      s.offset = sp.center * scale;
      s.volume = 4.18879f * r * r * r;
      return true;
    }
    case ColliderShape::Capsule: {
      float radius, height, skin = 0;
      Vec3 center;
      if (c.isController_) {
        const auto& cc = static_cast<const CharacterController&>(c);
        radius = cc.radius, height = cc.height, center = cc.center;
        skin = std::max(cc.skinWidth, 1e-3f);
      } else {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        radius = cap.radius, height = cap.height, center = cap.center;
      }
      const float r = std::max(std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.z)), kSmallest);
      const float cylinder = std::max(std::abs(height * scale.y) - 2 * r, 0.0f);
      s.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      // Moves sweep a capsule grown by the skin, so every surface ends up a skin away.
      if (c.isController_) s.sweepShape = std::make_unique<btCapsuleShape>(r + skin, cylinder);
      s.offset = center * scale;
      s.volume = 3.14159265f * r * r * cylinder + 4.18879f * r * r * r;
      return true;
    }
    case ColliderShape::Mesh: {
      const auto& m = static_cast<const MeshCollider&>(c);
      const size_t nv = m.vertices.size();
      bool valid = !m.triangles.empty() && m.triangles.size() % 3 == 0;
      for (int i : m.triangles) valid = valid && i >= 0 && static_cast<size_t>(i) < nv;
      if (!valid) {
        if (!m.triangles.empty() || !m.vertices.empty())
          log().warn("{}: mesh collider needs three in-range vertex indices per triangle", c.object().path());
        return false;
      }
      s.vertexData.resize(nv * 3);
      for (size_t i = 0; i < nv; ++i) {
        const Vec3 v = m.vertices[i] * scale;
        s.vertexData[i * 3] = v.x, s.vertexData[i * 3 + 1] = v.y, s.vertexData[i * 3 + 2] = v.z;
      }
      s.indexData = m.triangles;
      s.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(s.indexData.size() / 3), s.indexData.data(), static_cast<int>(3 * sizeof(int)),
          static_cast<int>(nv), s.vertexData.data(), static_cast<int>(3 * sizeof(float)));
      s.shape = std::make_unique<btBvhTriangleMeshShape>(s.meshArrays.get(), true, true);
      return true;
    }
    case ColliderShape::Terrain: {
      const auto& t = static_cast<const TerrainCollider&>(c);
      const int res = t.resolution;
      if (res < 2 || t.heights.size() != static_cast<size_t>(res) * static_cast<size_t>(res) || t.width <= 0 ||
          t.length <= 0) {
        log().warn("{}: terrain collider needs resolution >= 2, resolution^2 heights and a positive size",
                   c.object().path());
        return false;
      }
      s.heightData = t.heights;  // Bullet reads the samples in place, so we keep our own copy
      const auto [lo, hi] = std::minmax_element(s.heightData.begin(), s.heightData.end());
      auto field = std::make_unique<btHeightfieldTerrainShape>(res, res, s.heightData.data(), *lo, *hi, 1, false);
      const float cell = 1.0f / static_cast<float>(res - 1);
      field->setLocalScaling(btVector3(std::abs(t.width * cell * scale.x), std::abs(t.heightScale * scale.y),
                                       std::abs(t.length * cell * scale.z)));
      // Bullet centres a height field on its bounds; our origin is its corner at height 0.
      s.offset =
          Vec3(t.width * 0.5f * scale.x, (*lo + *hi) * 0.5f * t.heightScale * scale.y, t.length * 0.5f * scale.z);
      s.shape = std::move(field);
      return true;
    }
  }
  return false;
}

btTransform WorldImpl::objectPose(const ColliderSlot& s) const {
  const Transform& t = s.collider->transform();
  const Quat rotation = t.rotation();
  const Vec3 at = t.position() + rotation * s.offset;
  // A controller's capsule stays upright whatever its object's rotation.
  return pose(at, s.collider->isController_ ? Quat(1, 0, 0, 0) : rotation);
}

void WorldImpl::makeObject(ColliderSlot& s, Motion motion, bool trigger, BodySlot* owner) {
  s.actor = Actor{};
  s.actor.single = &s;
  s.actor.owner = owner;
  s.actor.motion = motion;
  s.actor.trigger = trigger;
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(s.shape.get());
  o->setUserPointer(&s.actor);
  o->setFriction(kFriction);
  int flags = o->getCollisionFlags();
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (motion == Motion::Static) {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    o->setCollisionFlags(flags);
    o->setActivationState(ISLAND_SLEEPING);
  } else {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    o->setCollisionFlags(flags);
    o->forceActivationState(DISABLE_DEACTIVATION);
  }
  s.placed = s.collider->transform().localToWorld();
  o->setWorldTransform(objectPose(s));
  o->setInterpolationWorldTransform(o->getWorldTransform());
  world_.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  world_.updateSingleAabb(o.get());
  s.object = std::move(o);
}

void WorldImpl::unbuild(ColliderSlot& s) {
  if (s.object) {
    wakeTouching(*s.object);
    world_.removeCollisionObject(s.object.get());
    s.object.reset();
  }
  if (BodySlot* b = s.attached) {
    std::erase(b->riders, &s);
    if (std::find(b->parts.begin(), b->parts.end(), &s) != b->parts.end()) {
      std::erase(b->parts, &s);
      // The compound still points at this shape: rebuild now, before the shape goes.
      if (b->built) rebuildBody(*b);
    }
  }
  s.attached = nullptr;
  s.part = -1;
  s.built = false;
}

void WorldImpl::relativePlacement(const ColliderSlot& s, const BodySlot& b, glm::mat4& matrix, Quat& rotation) const {
  // Composed from local transforms only, so a body's own motion never reads as a change.
  const SceneObject* top = &b.body->object();
  glm::mat4 chain(1);
  Quat turn(1, 0, 0, 0);
  for (const SceneObject* o = &s.collider->object(); o && o != top; o = o->parent()) {
    chain = localMatrix(o->transform()) * chain;
    turn = o->transform().localRotation * turn;
  }
  matrix = glm::scale(glm::mat4(1), top->transform().lossyScale()) * chain;
  rotation = turn;
}

void WorldImpl::rebuildBody(BodySlot& b) {
  Rigidbody& rb = *b.body;
  Vec3 v = rb.velocity_, w = rb.angularVelocity_;
  if (b.rigid) {
    v = toVec(b.rigid->getLinearVelocity());
    w = toVec(b.rigid->getAngularVelocity());
    wakeTouching(*b.rigid);
    world_.removeRigidBody(b.rigid.get());
    b.rigid.reset();
  }
  b.compound.reset();
  std::sort(b.parts.begin(), b.parts.end(), [](auto* x, auto* y) { return x->serial < y->serial; });

  const size_t n = b.parts.size();
  const float mass = std::max(rb.mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  b.principal.setIdentity();
  if (n) {
    b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(n));  // no tree: queries stay alloc-free
    masses_.clear();
    float totalVolume = 0;
    for (size_t i = 0; i < n; ++i) {
      ColliderSlot& p = *b.parts[i];
      glm::mat4 m;
      Quat turn;
      relativePlacement(p, b, m, turn);
      p.placed = m;
      p.part = static_cast<int>(i);
      b.compound->addChildShape(pose(Vec3(m[3]) + turn * p.offset, turn), p.shape.get());
      masses_.push_back(p.volume);
      totalVolume += p.volume;
    }
    // Mass spreads over the parts by volume; the body turns about their centre of mass.
    for (auto& m : masses_) m = totalVolume > 0 ? mass * m / totalVolume : mass / static_cast<float>(n);
    b.compound->calculatePrincipalAxisTransform(masses_.data(), b.principal, inertia);
    const btTransform toPrincipal = b.principal.inverse();
    for (int i = 0; i < static_cast<int>(n); ++i)
      b.compound->updateChildTransform(i, toPrincipal * b.compound->getChildTransform(i), false);
    b.compound->recalculateLocalAabb();
  }
  if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0)) inertia = btVector3(1, 1, 1) * (0.1f * mass);

  const bool kinematic = rb.isKinematic;
  btCollisionShape* shape = n ? static_cast<btCollisionShape*>(b.compound.get()) : &emptyShape_;
  btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, nullptr, shape,
                                                kinematic ? btVector3(0, 0, 0) : inertia);
  info.m_friction = kFriction;
  b.rigid = std::make_unique<btRigidBody>(info);
  btRigidBody& r = *b.rigid;
  b.actor.motion = kinematic ? Motion::Kinematic : Motion::Dynamic;
  r.setUserPointer(&b.actor);
  if (kinematic) {
    r.setCollisionFlags(r.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    r.forceActivationState(DISABLE_DEACTIVATION);
  }
  const Transform& t = rb.transform();
  b.placedPosition = t.position();
  b.placedRotation = t.rotation();
  const btTransform at = pose(b.placedPosition, b.placedRotation) * b.principal;
  r.setWorldTransform(at);
  r.setInterpolationWorldTransform(at);
  b.builtMass = rb.mass;
  b.builtKinematic = kinematic;
  b.builtGravity = !rb.useGravity;  // forces applySettings to set gravity, damping and freezing
  b.builtFreeze = !rb.freezeRotation;
  b.builtDrag = b.builtAngularDrag = -1;
  applySettings(b, lastStep_);
  if (n) {
    // Fast bodies sweep instead of tunnelling through thin walls.
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const float extent = (hi - lo).minAxis();
    r.setCcdMotionThreshold(extent * 0.5f);
    r.setCcdSweptSphereRadius(extent * 0.4f);
  }
  world_.addRigidBody(&r, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  if (!rb.useGravity) r.setGravity(btVector3(0, 0, 0));
  if (!kinematic) {
    r.setLinearVelocity(toBt(v));
    r.setAngularVelocity(toBt(rb.freezeRotation ? Vec3(0) : w));
  }
  world_.updateSingleAabb(&r);
  b.dirty = false;
}

void WorldImpl::applySettings(BodySlot& b, float dt) {
  Rigidbody& rb = *b.body;
  btRigidBody& r = *b.rigid;
  if (rb.useGravity != b.builtGravity) {
    b.builtGravity = rb.useGravity;
    if (rb.useGravity) {
      r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      r.setGravity(world_.getGravity());
    } else {
      r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      r.setGravity(btVector3(0, 0, 0));
    }
    r.activate(true);
  }
  if (rb.drag != b.builtDrag || rb.angularDrag != b.builtAngularDrag || dt != b.builtStep) {
    b.builtDrag = rb.drag;
    b.builtAngularDrag = rb.angularDrag;
    b.builtStep = dt;
    r.setDamping(dampingFor(rb.drag, dt), dampingFor(rb.angularDrag, dt));
  }
  if (rb.freezeRotation != b.builtFreeze) {
    b.builtFreeze = rb.freezeRotation;
    r.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    if (rb.freezeRotation) r.setAngularVelocity(btVector3(0, 0, 0));
  }
}

// ---------------------------------------------------------------------------------------
// Keeping Bullet where the transforms are

void WorldImpl::syncTransforms() {
  if (needsFlush_) flush();
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]->built) syncBody(*bodies_[i]);
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderSlot& s = *colliders_[i];
    if (!s.built) continue;
    if (s.object) {
      syncObject(s);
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

void WorldImpl::syncObject(ColliderSlot& s) {
  const Collider& c = *s.collider;
  const ShapeKey key = keyOf(c, c.isController_, c.shapeVersion_);
  const glm::mat4 m = c.transform().localToWorld();
  const bool moved = m != s.placed;
  if (!(key == s.key) || (moved && c.transform().lossyScale() != s.scale)) {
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
  if (!moved) return;
  btCollisionObject& o = *s.object;
  s.placed = m;
  o.setWorldTransform(objectPose(s));
  if (s.actor.motion == Motion::Static) {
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
  }
  world_.stepSimulation(dt, 0, dt);
  writeBack();
  world_.updateAabbs();  // queries until the next step see bodies where they are now
  scanContacts();
  deliver();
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

// ---------------------------------------------------------------------------------------
// Pairs

bool WorldImpl::admits(const Actor& a, const Actor& b) const {
  if (a.owner && a.owner == b.owner) return false;  // colliders of one body never meet
  // Nor does a controller meet what it carries (see blocks()).
  auto carries = [](const Actor& x, const Actor& y) {
    if (!x.single || !y.single || !x.single->collider->isController_) return false;
    const SceneObject& mine = x.single->collider->object();
    const SceneObject& theirs = y.single->collider->object();
    return &theirs == &mine || theirs.isDescendantOf(mine);
  };
  if (carries(a, b) || carries(b, a)) return false;
  if (a.motion != Motion::Dynamic && b.motion != Motion::Dynamic) {
    // Nothing moves these two apart; only a trigger between them has anything to say.
    if (!a.trigger && !b.trigger) return false;
    if (a.motion == Motion::Static && b.motion == Motion::Static) return false;
  }
  if (hasIgnores(a) && hasIgnores(b)) {
    // Skip the pair when every collider pair in it is ignored.
    auto each = [](const Actor& x, auto&& fn) {
      if (x.single) return fn(*x.single);
      for (const ColliderSlot* p : x.body->parts)
        if (!fn(*p)) return false;
      return true;
    };
    const bool all = each(a, [&](const ColliderSlot& x) {
      return each(b, [&](const ColliderSlot& y) { return ignoring(*x.collider, *y.collider); });
    });
    if (all) return false;
  }
  return true;
}

bool WorldImpl::hasIgnores(const Actor& a) const {
  if (a.single) return a.single->collider->ignoreCount_ > 0;
  if (!a.body) return false;
  for (const ColliderSlot* p : a.body->parts)
    if (p->collider->ignoreCount_ > 0) return true;
  return false;
}

void WorldImpl::pruneIgnored(btBroadphasePair& pair) {
  const Actor* a = actorOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
  const Actor* b = actorOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
  if (!a || !b || !hasIgnores(*a) || !hasIgnores(*b)) return;
  manifolds_.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds_);
  for (int i = 0; i < manifolds_.size(); ++i) {
    btPersistentManifold* m = manifolds_[i];
    const Actor* m0 = actorOf(m->getBody0());
    const Actor* m1 = actorOf(m->getBody1());
    if (!m0 || !m1) continue;
    for (int j = m->getNumContacts() - 1; j >= 0; --j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      const ColliderSlot* x = m0->colliderAt(pt.m_index0);
      const ColliderSlot* y = m1->colliderAt(pt.m_index1);
      if (x && y && ignoring(*x->collider, *y->collider)) m->removeContactPoint(j);
    }
  }
}

bool WorldImpl::ignoring(const Collider& a, const Collider& b) const {
  if (!a.ignoreCount_ || !b.ignoreCount_) return false;
  return ignores_.count(pairKey(a, b)) != 0;
}

btCollisionObject* WorldImpl::bulletObjectOf(const ColliderSlot& s) const {
  if (s.object) return s.object.get();
  if (s.attached && s.part >= 0 && s.attached->rigid) return s.attached->rigid.get();
  return nullptr;
}

void WorldImpl::ignore(Collider& a, Collider& b, bool on) {
  if (&a == &b) return;
  const auto key = pairKey(a, b);
  if (on) {
    if (!ignores_.insert(key).second) return;
    ++a.ignoreCount_, ++b.ignoreCount_;
  } else {
    if (!ignores_.erase(key)) return;
    --a.ignoreCount_, --b.ignoreCount_;
  }
  ready();
  btCollisionObject* x = a.slot_ ? bulletObjectOf(*a.slot_) : nullptr;
  btCollisionObject* y = b.slot_ ? bulletObjectOf(*b.slot_) : nullptr;
  if (!x || !y) return;
  // The broad phase only asks about new pairs: make it ask again, through the moving side.
  if (x->isStaticObject() && !y->isStaticObject()) std::swap(x, y);
  refreshProxy(*x);
  x->activate(true);
  y->activate(true);
}

void WorldImpl::forgetIgnores(Collider& c) {
  if (!c.ignoreCount_) return;
  const uint64_t id = idOf(c);
  for (auto it = ignores_.begin(); it != ignores_.end();) {
    if (it->first != id && it->second != id) {
      ++it;
      continue;
    }
    const uint64_t otherId = it->first == id ? it->second : it->first;
    const HandleId h{static_cast<uint32_t>(otherId >> 32), static_cast<uint32_t>(otherId)};
    if (auto* other = dynamic_cast<Collider*>(handles().resolve(h)); other && other->ignoreCount_)
      --other->ignoreCount_;
    it = ignores_.erase(it);
  }
  c.ignoreCount_ = 0;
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

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance, uint32_t layerMask,
                           TriggerQuery triggers) {
  return impl_->raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::linecast(Vec3 from, Vec3 to, RayHit& hit, uint32_t layerMask, TriggerQuery triggers) {
  const float length = glm::length(to - from);
  if (!(length > 0)) return false;
  return impl_->raycast(from, to - from, hit, length, layerMask, triggers);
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
