// Which pairs meet at all, who looks for them, and the collider pairs told to ignore each other.
#include <cstdint>
#include <utility>

#include "platform/core/object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_helpers.h"
#include "platform/physics/world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

uint64_t idOf(const Collider& c) {
  const HandleId id = c.handleId();
  return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

std::pair<uint64_t, uint64_t> pairKey(const Collider& a, const Collider& b) {
  const uint64_t x = idOf(a), y = idOf(b);
  return x < y ? std::pair{x, y} : std::pair{y, x};
}

// Offers the broad phase each object under a body's or trigger's box that meets only bodies
// and triggers, as Bullet's own tree walk would have offered it.
struct PassiveCollector : btDbvt::ICollide {
  PassiveCollector(btDbvtBroadphase& b, btBroadphaseProxy& p) : broadphase(b), seeker(p) {}
  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<btBroadphaseProxy*>(leaf->data);
    const Actor* a = actorOf(static_cast<const btCollisionObject*>(other->m_clientObject));
    if (other == &seeker || !a || !a->meetsOnlyBodiesAndTriggers()) return;
    broadphase.m_paircache->addOverlappingPair(&seeker, other);
    ++broadphase.m_newpairs;  // Bullet paces its clean-up of stale pairs by this
  }
  btDbvtBroadphase& broadphase;
  btBroadphaseProxy& seeker;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Who looks for pairs

BoxMove Broadphase::moveOf(const Actor* a) const {
  // Bullet's switch for leaving the search to the pair pass, for this one move.
  const bool deferred = a && a->meetsOnlyBodiesAndTriggers();
  // A collider moved by code that no controller moves (a crowd walked by its agents) is
  // stretched farther ahead, so a crowd goes back into the tree every few dozen steps rather than
  // every few. Its stretched box costs only the controllers' sweeps and the pair search of
  // bodies and triggers: rays walk tight boxes, and what touches is the narrow phase's to say.
  return {deferred, deferred && a->single && !a->controller ? kCodeMovedPrediction : m_prediction};
}

void Broadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* dispatcher) {
  moveBox(proxy, aabbMin, aabbMax, dispatcher,
          moveOf(actorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))));
}

void Broadphase::moveBox(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* dispatcher, BoxMove how) {
  const btScalar prediction = m_prediction;
  m_deferedcollide = how.deferred;
  m_prediction = how.prediction;
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
  m_prediction = prediction;
  m_deferedcollide = false;
  rays.boxMoved();
}

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                           void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                           btDispatcher* dispatcher) {
  rays.proxiesChanged();
  return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask,
                                       dispatcher);
}

void Broadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  rays.proxiesChanged();
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void DynamicsWorld::computeOverlappingPairs() {
  // An object whose box moved since the last pass is in the moving tree (set 0) until at
  // least the pass after this one, so one walk of it per body and trigger finds them all.
  const btDbvt& moving = broadphase.m_sets[0];
  sortInWorldOrder(seekers);
  for (btCollisionObject* o : seekers) {
    auto& proxy = *static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
    PassiveCollector collector(broadphase, proxy);
    moving.collideTVNoStackAlloc(moving.m_root, proxy.leaf->volume, stack, collector);
  }
  btDiscreteDynamicsWorld::computeOverlappingPairs();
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

}  // namespace engine
