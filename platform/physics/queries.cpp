// Ray casts, sphere overlaps and the contact probe the controller shares with them.
#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/physics/ray_shapes.h"
#include "platform/physics/world_helpers.h"
#include "platform/physics/world_impl.h"

namespace engine::physics_detail {

namespace {

// Keeps the nearest hit that passes the world's filter; Bullet calls it only for hits
// nearer than the best so far.
template <class Accept>
struct NearestRay : btCollisionWorld::RayResultCallback {
  explicit NearestRay(const Accept& accept) : accepts(accept) {}
  const Accept& accepts;
  ColliderSlot* slot = nullptr;
  btVector3 normal{0, 0, 0};
  int triangle = -1;

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const Actor* a = actorOf(r.m_collisionObject);
    if (!a) return m_closestHitFraction;
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderSlot* s = a->colliderAt(index);
    if (!s || !accepts(*s)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    slot = s;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    triangle = a->single ? index : -1;
    return r.m_hitFraction;
  }
};

// Records the deepest point of one probe against one target. Bullet gives the normal on the
// manifold's second body, pointing at its first; we turn it to point at the probe.
struct DeepestPoint : btManifoldResult {
  DeepestPoint(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btCollisionObject* p)
      : btManifoldResult(a, b), probe(p) {}
  void addContactPoint(const btVector3& normalOnB, const btVector3&, btScalar depth) override {
    if (depth >= deepest) return;
    deepest = depth;
    const bool probeFirst = !m_manifoldPtr || m_manifoldPtr->getBody0() == probe;
    normal = probeFirst ? normalOnB : -normalOnB;
  }
  const btCollisionObject* probe;
  btScalar deepest = BT_LARGE_FLOAT;
  btVector3 normal{0, 1, 0};
};

}  // namespace

bool WorldImpl::accepts(const ColliderSlot& s, uint32_t layerMask, bool triggers) const {
  const int layer = s.collider->object().layer;
  if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) return false;
  return triggers || !s.isTrigger();
}

WorldBox WorldImpl::worldBox() const {
  WorldBox box;
  for (const btDbvt& tree : broadphase_.m_sets) {
    if (!tree.m_root) continue;
    const btVector3 lo = tree.m_root->volume.Mins(), hi = tree.m_root->volume.Maxs();
    if (!box.any) {
      box = {lo, hi, true};
    } else {
      box.min.setMin(lo);
      box.max.setMax(hi);
    }
  }
  return box;
}

bool WorldImpl::seesTriggers(TriggerQuery tq) const {
  return tq == TriggerQuery::Collide || (tq == TriggerQuery::UseGlobal && scene_.settings.queriesHitTriggers);
}

bool WorldImpl::raycast(const RayQuery& ray, RayHit& hit) {
  ready();
  broadphase_.rays.update(broadphase_);
  return castRay(ray, worldBox(), rayStacks_.local(), hit);
}

size_t WorldImpl::raycastBatch(std::span<const RayQuery> rays, std::span<RayHit> hits) {
  ready();
  broadphase_.rays.update(broadphase_);
  // A batch shares out in runs of kRaysPerTask rays (smaller runs balance the threads better
  // on crowds); one of fewer than kFewestRaysShared stays on this thread, where it costs less
  // than waking the others (bench/physics, 100 movers: a step and their rays 116 us shared out,
  // 58-77 us alone).
  constexpr size_t kRaysPerTask = 16;
  constexpr size_t kFewestRaysShared = 128;
  const WorldBox world = worldBox();
  forEachShareInParallel(rays.size(), grainFor(rays.size(), kFewestRaysShared, kRaysPerTask),
                         [&](size_t begin, size_t end) {
                           RayStack& stack = rayStacks_.local();
                           for (size_t i = begin; i < end; ++i) {
                             hits[i] = RayHit{};
                             castRay(rays[i], world, stack, hits[i]);
                           }
                         });
  return static_cast<size_t>(std::count_if(hits.begin(), hits.end(), [](const RayHit& h) { return h.collider; }));
}

bool WorldImpl::raycastPast(const Rigidbody& own, const RayQuery& ray, RayHit& hit) {
  broadphase_.rays.update(broadphase_);
  return castRay(ray, worldBox(), rayStacks_.local(), hit, own.slot_);
}

bool WorldImpl::castRay(const RayQuery& ray, const WorldBox& world, RayStack& stack, RayHit& hit,
                        const BodySlot* skip) const {
  const Vec3 origin = ray.origin;
  const float length2 = glm::dot(ray.direction, ray.direction);
  if (!(length2 > 0) || !(ray.maxDistance > 0)) return false;
  const Vec3 dir = ray.direction / std::sqrt(length2);
  // Clip the ray to the world's bounds: Bullet wants finite rays, and a long one loses
  // precision in its hit fraction.
  if (!world.any) return false;
  const btVector3& lo = world.min;
  const btVector3& hi = world.max;
  float enter = 0, leave = ray.maxDistance;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(dir[i]) < 1e-12f) {
      if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - origin[i]) / dir[i], t1 = (hi[i] - origin[i]) / dir[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  const float reach = std::min(ray.maxDistance, leave + 0.01f);
  const bool triggers = seesTriggers(ray.triggers);
  auto accept = [&](const ColliderSlot& s) {
    return accepts(s, ray.layerMask, triggers) && (!skip || s.attached != skip);
  };

  const btVector3 from = toBt(origin), unit = toBt(dir);
  NearestRay<decltype(accept)> nearest(accept);
  auto best = [&] { return nearest.m_closestHitFraction * reach; };
  broadphase_.rays.walk(from, unit, best(), stack, [&](btCollisionObject* o) {
    const btCollisionShape& shape = *o->getCollisionShape();
    // A primitive is always a collider of its own. Its shape is tested before the collider is
    // looked at (a few pointers away): most are missed, or started inside like the caster's own.
    if (hasExactRayTest(shape)) {
      btScalar distance;
      btVector3 normal;
      if (rayIntoShape(shape, o->getWorldTransform(), from, unit, best(), distance, normal)) {
        btCollisionWorld::LocalRayResult result(o, nullptr, normal, distance / reach);
        nearest.addSingleResult(result, true);
      }
      return best();
    }
    const Actor* a = actorOf(o);
    if (a && (!a->single || accept(*a->single)) && !(skip && a->body == skip)) {
      // Bullet's test wants the ray as two poses: made here, as few rays reach such a shape.
      const btTransform fromT(btQuaternion::getIdentity(), from);
      const btTransform toT(btQuaternion::getIdentity(), toBt(origin + dir * reach));
      btCollisionWorld::rayTestSingle(fromT, toT, o, &shape, o->getWorldTransform(), nearest);
    }
    return best();
  });
  if (!nearest.slot) return false;
  const ColliderSlot& s = *nearest.slot;
  hit.distance = nearest.m_closestHitFraction * reach;
  hit.point = origin + dir * hit.distance;
  hit.normal = nearest.normal.fuzzyZero() ? -dir : toVec(nearest.normal.normalized());
  hit.collider = s.collider;
  hit.object = &s.collider->object();
  hit.rigidbody = s.attached ? s.attached->body : nullptr;
  hit.triangleIndex = nearest.triangle;
  return true;
}

bool WorldImpl::probe(const btCollisionObjectWrapper& probeWrap, const btCollisionObject& target, int part,
                      float& depth, Vec3& normal) {
  const btCollisionShape* shape = target.getCollisionShape();
  btTransform at = target.getWorldTransform();
  if (part >= 0) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    shape = compound->getChildShape(part);
    at = at * compound->getChildTransform(part);
  }
  btCollisionObjectWrapper targetWrap(nullptr, shape, &target, at, -1, part);
  btCollisionAlgorithm* algorithm =
      dispatcher_.findAlgorithm(&probeWrap, &targetWrap, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
  if (!algorithm) return false;
  DeepestPoint result(&probeWrap, &targetWrap, probeWrap.getCollisionObject());
  algorithm->processCollision(&probeWrap, &targetWrap, world_.getDispatchInfo(), &result);
  algorithm->~btCollisionAlgorithm();
  dispatcher_.freeCollisionAlgorithm(algorithm);
  if (result.deepest > 0) return false;
  depth = result.deepest;
  normal = toVec(result.normal);
  return true;
}

size_t WorldImpl::overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, uint32_t layerMask,
                                TriggerQuery tq) {
  out.clear();
  ready();
  if (!(radius >= 0)) return 0;
  const bool triggers = seesTriggers(tq);
  probeSphere_.setUnscaledRadius(std::max(radius, 1e-5f));
  probe_.setCollisionShape(&probeSphere_);
  probe_.setWorldTransform(pose(center, Quat(1, 0, 0, 0)));
  const btCollisionObjectWrapper probeWrap(nullptr, &probeSphere_, &probe_, probe_.getWorldTransform(), -1, -1);
  float depth;
  Vec3 normal;
  visitVolume(btDbvtVolume::FromCR(toBt(center), radius), [&](btCollisionObject* o) {
    const Actor* a = actorOf(o);
    if (!a) return;
    if (a->single) {
      if (accepts(*a->single, layerMask, triggers) && probe(probeWrap, *o, -1, depth, normal))
        out.push_back(a->single->collider);
      return;
    }
    if (!a->body->compound) return;
    for (ColliderSlot* p : a->body->parts)
      if (accepts(*p, layerMask, triggers) && probe(probeWrap, *o, p->part, depth, normal)) out.push_back(p->collider);
  });
  std::sort(out.begin(), out.end(),
            [](const Collider* x, const Collider* y) { return x->slot_->serial < y->slot_->serial; });
  return out.size();
}

}  // namespace engine::physics_detail
