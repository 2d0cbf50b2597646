// Joining and leaving the world, and building shapes, collision objects and bodies.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_helpers.h"
#include "platform/physics/world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

// Surfaces grip a little and never bounce, whatever they are made of.
constexpr float kFriction = 0.6f;

float maxAbs(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// Bullet's damping scales velocity by (1 - d)^dt; we want 1 / (1 + drag * dt) per step.
float dampingFor(float drag, float dt) {
  // No drag means no damping, and a step of 0 would divide by zero in 1 / dt below.
  if (drag <= 0 || dt <= 0) return 0;
  const float perStep = 1.0f / (1.0f + drag * dt);
  // Bullet raises (1 - d) to dt, so the wanted factor is raised to 1 / dt first. With drag 5 and
  // dt 0.02, perStep is 1 / 1.1 = 0.909 and its 50th power 0.0085, so d is 0.9915; Bullet's
  // 0.0085^0.02 then gives 0.909 back.
  return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

// Removes a slot without shifting the rest: the last slot takes its place, so the list keeps no
// order and index must follow. Erasing index 1 of four moves slot 3 there and sets its index to 1.
// The slot is destroyed here, so the caller must not touch it afterwards.
template <class Slot>
void eraseSlot(std::vector<std::unique_ptr<Slot>>& list, Slot& s) {
  // Read before the move below, which destroys s.
  const size_t at = s.index;
  if (at + 1 != list.size()) {
    list[at] = std::move(list.back());
    list[at]->index = at;
  }
  list.pop_back();
}

}  // namespace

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
  // Joining only queues the slot; its shape and collision object are made by the next flush.
  pend(*c.slot_);
}

void WorldImpl::removeCollider(Collider& c) {
  ColliderSlot* s = c.slot_;
  if (!s) return;
  // A collider that is not built yet is still queued, and flush would follow a dangling pointer if
  // it stayed there after its slot is freed.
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
  // The actor stores its own slot's address. Slots sit behind unique_ptr, so that address holds
  // when bodies_ grows or eraseSlot moves an entry.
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
    // Saved so that velocity() still answers outside the world and a body enabled again carries on
    // at the same speed.
    rb.velocity_ = toVec(b->rigid->getLinearVelocity());
    rb.angularVelocity_ = toVec(b->rigid->getAngularVelocity());
    wakeTouching(*b->rigid);
    world_.removeRigidBody(b->rigid.get());
  }
  std::erase(pendingBodies_, b);
  // Its colliders stay in the world: static now, or part of an outer body.
  for (ColliderSlot* p : b->parts) {
    // Parts are detached by hand because unbuild would rebuild this departing body once for each
    // of them.
    p->attached = nullptr;
    p->part = -1;
    p->built = false;
    pend(*p);
  }
  b->parts.clear();
  // unbuild erases from b->riders, so the loop runs over a copy.
  scratch_.assign(b->riders.begin(), b->riders.end());
  for (ColliderSlot* r : scratch_) {
    unbuild(*r);
    pend(*r);
  }
  rb.slot_ = nullptr;
  eraseSlot(bodies_, *b);
}

void WorldImpl::reparented(SceneObject& object) {
  // Only the body a collider belongs to can change; its pose is read at every sync anyway.
  for (Collider* c : object.getComponentsInChildren<Collider>(true)) {
    ColliderSlot* s = c->slot_;
    // A collider still waiting to be built is skipped, since buildCollider looks up its body
    // itself.
    if (!s || !s->built || resolveBody(*c) == s->attached) continue;
    unbuild(*s);
    pend(*s);
  }
}

// Queues a collider for the next flush. One that has its own object or is part of a body must be
// detached first, by unbuild or as removeBody does.
void WorldImpl::pend(ColliderSlot& s) {
  s.built = false;
  pendingColliders_.push_back(&s);
  needsFlush_ = true;
}

BodySlot* WorldImpl::resolveBody(const Collider& c) const {
  if (c.isController_) return nullptr;  // a controller is never part of a body
  // The search starts at the collider's own object and climbs, so the nearest body wins. A body
  // without a slot is passed over: a collider under a disabled body joins the next body above, or
  // stands alone if there is none.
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
  // This loop also takes the colliders that buildBody queued just above, so they change body
  // within the same flush.
  for (size_t i = 0; i < pendingColliders_.size(); ++i) buildCollider(*pendingColliders_[i]);
  pendingColliders_.clear();
  // Rebuilding waits until the colliders have arrived, so a body that gains ten parts in one flush
  // gets its compound built once here, not ten times.
  if (anyDirtyBody_) {
    anyDirtyBody_ = false;
    for (auto& b : bodies_)
      if (b->built && b->dirty) rebuildBody(*b);
  }
}

// Only marks the body and collects its colliders; the Bullet body itself is made by rebuildBody at
// the end of flush.
void WorldImpl::buildBody(BodySlot& b) {
  b.built = true;
  b.dirty = true;
  anyDirtyBody_ = true;
  // Colliders already in the world below this body now move with it.
  for (Collider* c : b.body->object().getComponentsInChildren<Collider>()) {
    ColliderSlot* s = c->slot_;
    // Unbuilt colliders are queued already, and those with a nearer body stay with it. Taking a
    // part from an outer body makes unbuild rebuild that body without it.
    if (!s || !s->built || s->attached == &b || resolveBody(*c) != &b) continue;
    unbuild(*s);
    pend(*s);
  }
}

// Without a body, a collider gets its own object: kinematic for a controller, static otherwise.
// Under a body, a trigger gets a kinematic object and is listed as a rider, adding no mass or
// shape to the body, while a solid collider becomes a part of the compound and has no object of
// its own.
void WorldImpl::buildCollider(ColliderSlot& s) {
  if (s.built) return;  // pended twice before one flush: built already
  Collider& c = *s.collider;
  const bool controller = c.isController_;
  s.built = true;
  s.attached = resolveBody(c);
  s.key = keyOf(c, controller, c.shapeVersion_);
  // built stays true when the shape fails, so a later removal goes through unbuild, which accepts
  // a slot with no object.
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
  // The shape goes before the mesh arrays, because a mesh shape points into them.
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
      // Bullet takes half sizes, and a mirrored scale must not make them negative. Size (2, 1, 0)
      // at scale (-1, 1, 1) gives (1, 0.5, 0.0001).
      const Vec3 half = glm::max(glm::abs(b.size * scale) * 0.5f, Vec3(kSmallest));
      s.shape = std::make_unique<btBoxShape>(toBt(half));
      // Offsets are scaled here but not turned; objectPose and rebuildBody apply the rotation.
      s.offset = b.center * scale;
      s.volume = 8 * half.x * half.y * half.z;
      return true;
    }
    case ColliderShape::Sphere: {
      const auto& sp = static_cast<const SphereCollider&>(c);
      // A sphere cannot stretch along one axis, so the largest scale counts: radius 0.5 at scale
      // (1, 3, 2) becomes 1.5.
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
      // Bullet's capsule height leaves out the two round ends. Radius 0.5 and height 2 leave a
      // cylinder of 1; height 0.8 leaves 0, which is a sphere.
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
      // An index outside the vertices would make Bullet read past the end of vertexData.
      for (int i : m.triangles) valid = valid && i >= 0 && static_cast<size_t>(i) < nv;
      if (!valid) {
        // A mesh with no vertices and no triangles is refused without a warning.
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
      // This array only points at vertexData and indexData, so both must stay unchanged in the
      // slot for as long as the shape is used.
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
      // The extremes become the field's bounds, and the offset below needs their middle: samples
      // from 0 to 0.5 with a heightScale of 20 put it at 0.25 * 20 = 5.
      const auto [lo, hi] = std::minmax_element(s.heightData.begin(), s.heightData.end());
      auto field = std::make_unique<btHeightfieldTerrainShape>(res, res, s.heightData.data(), *lo, *hi, 1, false);
      // A row of res samples spans res - 1 cells. Width 100 at resolution 5 gives a scale of 25,
      // and four such cells cover the 100.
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
  return objectPose(s, t.position(), t.rotation());
}

btTransform WorldImpl::objectPose(const ColliderSlot& s, Vec3 position, Quat rotation) const {
  // The offset turns with the object: (1, 0, 0) under a quarter turn about y moves the shape by
  // (0, 0, -1).
  const Vec3 at = position + rotation * s.offset;
  // A controller's capsule stays upright whatever its object's rotation.
  return pose(at, s.collider->isController_ ? Quat(1, 0, 0, 0) : rotation);
}

void WorldImpl::makeObject(ColliderSlot& s, Motion motion, bool trigger, BodySlot* owner) {
  // addCollisionObject reads the actor to decide whether the object joins seekers, so the actor
  // must be complete before the object is added.
  s.actor = Actor{};
  s.actor.single = &s;
  s.actor.owner = owner;
  s.actor.motion = motion;
  s.actor.trigger = trigger;
  s.actor.controller = s.collider->isController_;
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(s.shape.get());
  o->setUserPointer(&s.actor);
  o->setFriction(kFriction);
  int flags = o->getCollisionFlags();
  // Bullet still finds overlaps with such an object but lets it push nothing.
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (motion == Motion::Static) {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    o->setCollisionFlags(flags);
    o->setActivationState(ISLAND_SLEEPING);
  } else {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    o->setCollisionFlags(flags);
    // In this state Bullet does not put the object to sleep, however long it stays still.
    o->forceActivationState(DISABLE_DEACTIVATION);
  }
  readPlacement(s.collider->transform(), s.placedAt);
  o->setWorldTransform(objectPose(s));
  o->setInterpolationWorldTransform(o->getWorldTransform());
  world_.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // The world's updateAabbs pass covers rigid bodies only, so this object's box is set here, after
  // the add has given it a broadphase proxy.
  world_.updateSingleAabb(o.get());
  s.object = std::move(o);
}

void WorldImpl::unbuild(ColliderSlot& s) {
  if (s.object) {
    // Comes before the removal, since Bullet drops an object's contacts along with it.
    wakeTouching(*s.object);
    world_.removeCollisionObject(s.object.get());
    s.object.reset();
  }
  if (BodySlot* b = s.attached) {
    std::erase(b->riders, &s);
    // A mesh or terrain collider left out of its body is attached but is not in parts, and needs
    // no rebuild.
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
    const Transform& t = o->transform();
    chain = localMatrix(t.localPosition, t.localRotation, t.localScale) * chain;
    turn = t.localRotation * turn;
  }
  // The body's scale counts but its position and rotation do not: under a body scaled by 2, a
  // child at local x 1 lands at x 2. The rotation is gathered separately because the matrix has
  // scale mixed into it.
  matrix = glm::scale(glm::mat4(1), top->transform().lossyScale()) * chain;
  rotation = turn;
}

// Replaces the Bullet body and its compound with new ones made from the current parts and fields,
// carrying the motion over. Pointers to the old btRigidBody are dead afterwards.
void WorldImpl::rebuildBody(BodySlot& b) {
  Rigidbody& rb = *b.body;
  // These stored values serve the first build; later builds take the live velocities from the body
  // being replaced.
  Vec3 v = rb.velocity_, w = rb.angularVelocity_;
  if (b.rigid) {
    v = toVec(b.rigid->getLinearVelocity());
    w = toVec(b.rigid->getAngularVelocity());
    wakeTouching(*b.rigid);
    world_.removeRigidBody(b.rigid.get());
    b.rigid.reset();
  }
  b.compound.reset();
  // Serials follow the order of joining, so the order of the compound's children does not depend
  // on which colliders were rebuilt last.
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
      // Volumes are collected first and turned into masses below: 10 kg over volumes 1 and 3 gives
      // 2.5 and 7.5 kg.
      masses_.push_back(p.volume);
      totalVolume += p.volume;
    }
    // Mass spreads over the parts by volume; the body turns about their centre of mass.
    for (auto& m : masses_) m = totalVolume > 0 ? mass * m / totalVolume : mass / static_cast<float>(n);
    b.compound->calculatePrincipalAxisTransform(masses_.data(), b.principal, inertia);
    // Bullet turns a body about its origin, so the children are moved into the frame whose origin
    // is the centre of mass and whose axes are the principal ones.
    const btTransform toPrincipal = b.principal.inverse();
    for (int i = 0; i < static_cast<int>(n); ++i)
      b.compound->updateChildTransform(i, toPrincipal * b.compound->getChildTransform(i), false);
    // The updates above pass false to skip this work for each child, so it is done once here.
    b.compound->recalculateLocalAabb();
  }
  if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0)) inertia = btVector3(1, 1, 1) * (0.1f * mass);

  const bool kinematic = rb.isKinematic;
  btCollisionShape* shape = n ? static_cast<btCollisionShape*>(b.compound.get()) : &emptyShape_;
  // Mass 0 is how Bullet marks a body that forces cannot move.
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
  // Bullet's pose is that of the centre of mass, so the object's pose is multiplied by principal;
  // reading it back needs the inverse.
  const btTransform at = pose(b.placedPosition, b.placedRotation) * b.principal;
  r.setWorldTransform(at);
  // Bullet derives a kinematic body's velocity from the gap between these two transforms, so they
  // start equal.
  r.setInterpolationWorldTransform(at);
  b.builtMass = rb.mass;
  b.builtKinematic = kinematic;
  b.builtGravity = !rb.useGravity;  // forces applySettings to set gravity, damping and freezing
  b.builtFreeze = !rb.freezeRotation;
  // The registered drag fields have a minimum of 0, so -1 differs from them and makes
  // applySettings set the damping.
  b.builtDrag = b.builtAngularDrag = -1;
  applySettings(b, lastStep_);
  if (n) {
    // Fast bodies sweep instead of tunnelling through thin walls (see sweepFastBodies).
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    const float extent = std::min({size.x(), size.y(), size.z()});  // minAxis() is an index
    // Both values follow the thinnest side: an extent of 1 starts sweeping beyond 0.5 of motion in
    // a step, with a sphere of radius 0.4 that fits inside the body.
    r.setCcdMotionThreshold(extent * 0.5f);
    r.setCcdSweptSphereRadius(extent * 0.4f);
  }
  world_.addRigidBody(&r, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  if (!rb.useGravity) r.setGravity(btVector3(0, 0, 0));
  // A new Bullet body starts at rest, so the motion is put back here, without the spin if rotation
  // is frozen.
  if (!kinematic) {
    r.setLinearVelocity(toBt(v));
    r.setAngularVelocity(toBt(rb.freezeRotation ? Vec3(0) : w));
  }
  world_.updateSingleAabb(&r);
  b.dirty = false;
}

// Copies only what differs from the built values, so calling it again with nothing changed neither
// wakes a sleeping body nor recomputes the damping.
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
    // A sleeping body would hang in place after gravity is switched on.
    r.activate(true);
  }
  // The step length is compared too, because dampingFor gives a different result for each dt.
  if (rb.drag != b.builtDrag || rb.angularDrag != b.builtAngularDrag || dt != b.builtStep) {
    b.builtDrag = rb.drag;
    b.builtAngularDrag = rb.angularDrag;
    b.builtStep = dt;
    r.setDamping(dampingFor(rb.drag, dt), dampingFor(rb.angularDrag, dt));
  }
  if (rb.freezeRotation != b.builtFreeze) {
    b.builtFreeze = rb.freezeRotation;
    r.setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    // The factor only holds back new spin, so the spin the body already has is cleared.
    if (rb.freezeRotation) r.setAngularVelocity(btVector3(0, 0, 0));
  }
}

}  // namespace engine
