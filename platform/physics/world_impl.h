#pragma once
// Private to platform/physics: the Bullet side of a scene's physics world.
//
// Every collider that is in the world has a ColliderSlot. A collider on (or under) a rigid
// body is a child of that body's compound shape, unless it is a trigger; every other collider
// (static ones, triggers, controllers) is a Bullet collision object of its own. Each Bullet
// object points at an Actor, which says how it moves and which colliders it stands for.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/parallel.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray_tree.h"

namespace engine::physics_detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform pose(Vec3 position, Quat rotation) { return btTransform(toBt(rotation), toBt(position)); }

enum class Motion : uint8_t { Static, Kinematic, Dynamic };

struct ColliderSlot;
struct BodySlot;

// What a Bullet collision object's user pointer points at.
struct Actor {
  ColliderSlot* single = nullptr;  // a collision object of one collider
  BodySlot* body = nullptr;        // a rigid body's compound
  BodySlot* owner = nullptr;       // the body this moves with (a body owns itself)
  Motion motion = Motion::Static;
  bool trigger = false;
  bool controller = false;  // a character controller's capsule
  // Meets nothing but dynamic bodies and triggers (WorldImpl::admits turns down the rest). Set
  // before its object joins the world and kept while it is there: a static collider that turns
  // kinematic still meets only those.
  bool meetsOnlyBodiesAndTriggers() const { return !trigger && motion != Motion::Dynamic; }
  // The collider behind a contact or hit: `index` is the compound child for a body.
  ColliderSlot* colliderAt(int index) const;
};

// A collider's shape fields by value, to notice edits cheaply every step.
struct ShapeKey {
  ColliderShape kind = ColliderShape::Box;
  bool trigger = false;
  uint32_t version = 0;
  std::array<float, 8> values{};
  const void* data0 = nullptr;
  const void* data1 = nullptr;
  size_t size0 = 0;
  size_t size1 = 0;
  bool operator==(const ShapeKey&) const = default;
};

// Where a collider's own object stood when its Bullet object was last placed, so that a sync
// can tell a move without building the object's world matrix: a root's local values are its
// world ones; an object under a parent keeps its world matrix.
struct Placement {
  bool root = false;       // it had no parent
  Vec3 position{0, 0, 0};  // a root's local position, rotation and scale
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
  glm::mat4 matrix{0.0f};  // under a parent: its world matrix (a root's is not read)
};

struct ColliderSlot {
  WorldImpl* world = nullptr;
  Collider* collider = nullptr;  // valid while the slot exists: colliders leave before they die
  uint64_t serial = 0;           // order of joining the world; contacts are sorted by it
  size_t index = 0;              // in WorldImpl::colliders_
  bool built = false;            // false while waiting to be built at the next flush
  BodySlot* attached = nullptr;  // the body it is part of or rides with
  int part = -1;                 // its child index in that body's compound
  ShapeKey key;
  Vec3 scale{1, 1, 1};
  Placement placedAt;      // its own Bullet object's, when placed
  glm::mat4 placed{0.0f};  // a body's part: its matrix relative to the body when placed
  Vec3 offset{0, 0, 0};    // shape centre in the object's rotated, unscaled frame
  float volume = 0;
  std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
  std::vector<float> vertexData;
  std::vector<int> indexData;
  std::vector<float> heightData;
  std::unique_ptr<btCollisionShape> shape;    // null when the fields describe no valid shape
  std::unique_ptr<btConvexShape> sweepShape;  // a controller's capsule grown by its skin width
  std::unique_ptr<btCollisionObject> object;  // when it is a Bullet object of its own
  Actor actor;

  bool isTrigger() const { return object && actor.trigger; }
  Motion motion() const;
};

struct BodySlot {
  WorldImpl* world = nullptr;
  Rigidbody* body = nullptr;
  uint64_t serial = 0;
  size_t index = 0;
  bool built = false;
  bool dirty = true;                  // the compound needs rebuilding
  std::vector<ColliderSlot*> parts;   // compound children, by serial
  std::vector<ColliderSlot*> riders;  // triggers that move with the body
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;  // declared after the compound: goes first
  Actor actor;
  btTransform principal = btTransform::getIdentity();  // centre of mass in the object's frame
  Vec3 placedPosition{0, 0, 0};                        // the object's pose as last written or read
  Quat placedRotation{1, 0, 0, 0};
  float builtMass = 0;
  bool builtKinematic = false;
  bool builtGravity = true;
  bool builtFreeze = false;
  float builtDrag = -1, builtAngularDrag = -1, builtStep = 0;
  bool targetApplied = false;  // a movePosition/moveRotation went in this step
  Vec3 preStepVelocity{0, 0, 0};
  btVector3 preStepOrigin{0, 0, 0};  // the centre of mass before the step, for the sweep
};

// A touching pair of colliders after a step, lower serial first.
struct Touch {
  uint64_t s0 = 0, s1 = 0;
  bool trigger = false;
  Ref<Collider> c0, c1;
  float depth = 0;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};  // towards c0
  Vec3 v0{0, 0, 0}, v1{0, 0, 0};
};

// How a proxy's box moves in the broad phase: whether Bullet leaves its pair search to the pair
// pass, and how far ahead (in halves of its size) the box is stretched once it leaves its slack.
struct BoxMove {
  bool deferred = false;
  btScalar prediction = 0;
};

// What a collider's transform and fields say at a sync, worked out without changing anything.
struct ColliderLook {
  Placement placement;
  bool moved = false;                  // its world matrix is not the one it was placed with
  bool reshaped = false;               // its shape fields or scale changed
  btTransform pose;                    // where its Bullet object goes, for its present shape
  btVector3 boxMin, boxMax;            // its broad-phase box there, once placed (SyncStep::Box)
  btBroadphaseProxy* proxy = nullptr;  // where that box goes (SyncStep::Box)
  BoxMove boxMove;                     // and how it moves there
};

// What the one-at-a-time pass of a sync still has to do for a collider.
enum class SyncStep : uint8_t {
  None,    // nothing changed
  Box,     // it only moved and is placed already: its box goes into the tree
  Object,  // its shape changed, or a static one moved: syncObject
  Pend,    // an inert collider's fields changed: try building it again
};

struct MoveSpec;
struct MoveAttempt;

struct SweepResult {
  bool hit = false;
  float distance = 0;
  Vec3 normal{0, 0, 0};
  Vec3 point{0, 0, 0};
  ColliderSlot* slot = nullptr;
};

// The box around everything in the world, where rays are clipped (Bullet wants finite rays).
struct WorldBox {
  btVector3 min, max;
  bool any = false;  // the world holds something
};

class WorldImpl;

// The dispatcher knows its world, so the near callback can drop contacts of ignored pairs.
struct Dispatcher : btCollisionDispatcher {
  Dispatcher(btCollisionConfiguration* config, WorldImpl* w) : btCollisionDispatcher(config), world(w) {}
  WorldImpl* world;
  btManifoldArray manifolds;  // the near callback's, for one pair at a time
};

// Which pairs of Bullet objects are worth a narrow phase at all.
struct PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const WorldImpl* w) : world(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  const WorldImpl* world;
};

// Bullet's broad phase, except that an object which meets only dynamic bodies and triggers
// does not walk the trees for partners when its box moves: a crowd moved by code would spend
// most of each step on pairs that can never touch. The bodies and triggers look for such
// objects instead, once per step (DynamicsWorld::computeOverlappingPairs). Every change of
// its proxies is told to the rays' tree.
struct Broadphase : btDbvtBroadphase {
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  // How the box of the actor's object moves: a sync works it out on all cores, beside the box.
  BoxMove moveOf(const Actor* a) const;
  // What setAabb does, the move already worked out.
  void moveBox(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher,
               BoxMove how);

  RayTree rays;  // over the boxes given here
  // How far ahead a box that left its slack is stretched, in halves of its size, for colliders
  // moved by code that no controller moves (the world's setting, for bodies and controllers:
  // 0.5). Putting a box back into the tree is most of what a crowd's sync leaves to one thread:
  // four times its size ahead, a horde of 10 000 spends 0.84 ms a frame on it rather than 1.15
  // with one.
  static constexpr btScalar kCodeMovedPrediction = 8;
};

// Bullet's world, with the passes it makes over every object at each step kept to the rigid
// bodies, the only objects they change (world_bodies.cpp): every other object is a collider's
// own, static or kinematic (world_build.cpp), gets its box where its pose is set (syncObject, a
// controller's move), and going over a crowd of them again each step is only cost.
struct DynamicsWorld : btDiscreteDynamicsWorld {
  DynamicsWorld(btDispatcher* dispatcher, Broadphase* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), broadphase(*broadphase) {}
  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;
  void updateAabbs() override;
  void saveKinematicState(btScalar timeStep) override;
  void calculateSimulationIslands() override;
  // Bodies and triggers find the objects that moved onto them, then Bullet's pass runs.
  void computeOverlappingPairs() override;

  Broadphase& broadphase;
  btAlignedObjectArray<const btDbvtNode*> stack;
  std::vector<btRigidBody*> rigidBodies;  // in the world, put in its order where that matters
  // The objects that look for pairs (bodies and triggers), put in the world's order where they
  // are walked: what an object meets is settled when it is made (Actor).
  std::vector<btCollisionObject*> seekers;
};

class WorldImpl {
 public:
  WorldImpl(Scene& scene, PhysicsWorld& owner);
  ~WorldImpl();

  // ---- membership (from the components' enable and disable callbacks) ----
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& b);
  void removeBody(Rigidbody& b);
  void reparented(SceneObject& object);
  void forgetIgnores(Collider& c);

  // Builds what joined since the last flush; queries, moves and steps call it first.
  void ready() {
    if (needsFlush_) flush();
    if (owner_.autoSyncTransforms) syncTransforms();
  }
  void flush();
  void syncTransforms();
  void step(float dt);

  // ---- queries ----
  bool raycast(const RayQuery& ray, RayHit& hit);
  size_t raycastBatch(std::span<const RayQuery> rays, std::span<RayHit> hits);
  size_t overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, uint32_t layerMask, TriggerQuery tq);
  void ignore(Collider& a, Collider& b, bool on);
  bool ignoring(const Collider& a, const Collider& b) const;

  // ---- controllers and bodies ----
  CollisionFlags move(CharacterController& controller, Vec3 motion);
  btRigidBody* liveBody(const Rigidbody& body);

  // ---- wheels (wheels.cpp) ----
  // The body's Bullet body posed where its transform is now, so that impulses given before a
  // step start from there (a car moved by game code). `principal` gets its centre-of-mass frame
  // in the object's frame. Null while the body is out of the world.
  btRigidBody* syncedBody(const Rigidbody& body, btTransform& principal);
  // The nearest hit of the ray that is none of `own`'s colliders, in the world as it stands
  // (no flush, no sync): wheel rays start inside their own car.
  bool raycastPast(const Rigidbody& own, const RayQuery& ray, RayHit& hit);

  // ---- used by Bullet callbacks ----
  bool admits(const Actor& a, const Actor& b) const;
  void pruneIgnored(btBroadphasePair& pair);

 private:
  // building
  void pend(ColliderSlot& s);
  void buildCollider(ColliderSlot& s);
  void unbuild(ColliderSlot& s);
  void buildBody(BodySlot& b);
  void rebuildBody(BodySlot& b);
  bool buildShape(ColliderSlot& s, Vec3 scale);
  void makeObject(ColliderSlot& s, Motion motion, bool trigger, BodySlot* owner);
  BodySlot* resolveBody(const Collider& c) const;
  void relativePlacement(const ColliderSlot& s, const BodySlot& b, glm::mat4& matrix, Quat& rotation) const;
  // Where its Bullet object goes: for its transform as it is, or for its object's world
  // `position` and `rotation`.
  btTransform objectPose(const ColliderSlot& s) const;
  btTransform objectPose(const ColliderSlot& s, Vec3 position, Quat rotation) const;

  // stepping
  void syncBody(BodySlot& b);
  void look(const ColliderSlot& s, ColliderLook& look) const;
  void syncObject(ColliderSlot& s);
  void syncObject(ColliderSlot& s, const ColliderLook& look);
  // What a sync does that touches only the collider's own slot and Bullet object, so
  // colliders can go through it on many threads: it looks, places a collider that only moved
  // and works out its box, and says what is left to do.
  SyncStep prepareSync(ColliderSlot& s, ColliderLook& look) const;
  void applySettings(BodySlot& b, float dt);
  // True when it put a body back, whose contacts the step's narrow phase has not seen.
  bool sweepFastBodies();
  void writeBack();
  void scanContacts();
  void deliver();
  void sendTrigger(Collider& self, Collider& other, bool enter);
  void sendCollision(Collider& self, const Collision& collision);
  bool alive(const Touch& t) const;
  Vec3 velocityOf(const ColliderSlot& s) const;

  // Bullet helpers
  void wakeTouching(btCollisionObject& object);
  void refreshProxy(btCollisionObject& object);
  btCollisionObject* bulletObjectOf(const ColliderSlot& s) const;
  bool hasIgnores(const Actor& a) const;
  bool accepts(const ColliderSlot& s, uint32_t layerMask, bool triggers) const;
  bool seesTriggers(TriggerQuery tq) const;
  // The nearest hit of one ray in the world as it stands (ready() done, the rays' tree up to
  // date), leaving `hit` as it was on a miss. It writes nothing but `stack` and `hit`, so rays
  // can run on many threads.
  // Colliders of `skip` (a body's parts and riders) are never hit. `world` is worldBox() as
  // the world stands.
  bool castRay(const RayQuery& ray, const WorldBox& world, RayStack& stack, RayHit& hit,
               const BodySlot* skip = nullptr) const;
  template <class F>
  void visitRay(const btVector3& from, const btVector3& to, const btVector3& aabbMin, const btVector3& aabbMax, F&& fn);
  template <class F>
  void visitVolume(const btDbvtVolume& volume, F&& fn);
  WorldBox worldBox() const;
  // Deepest contact of the probe (already placed) with one collider; false when apart.
  bool probe(const btCollisionObjectWrapper& probeWrap, const btCollisionObject& target, int part, float& depth,
             Vec3& normal);

  // controller moves
  bool blocks(const ColliderSlot& self, const ColliderSlot& other) const;
  SweepResult sweep(const ColliderSlot& self, Vec3 from, Vec3 delta);
  void depenetrate(const ColliderSlot& self, Vec3& center);
  Vec3 surfaceNormal(const SweepResult& hit, Vec3 center);
  void attempt(const MoveSpec& spec, bool step, MoveAttempt& out);

  Scene& scene_;
  PhysicsWorld& owner_;

  btDefaultCollisionConfiguration config_;
  Dispatcher dispatcher_;
  Broadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  DynamicsWorld world_;
  PairFilter filter_;
  btEmptyShape emptyShape_;
  btSphereShape probeSphere_{1.0f};
  btCollisionObject probe_;

  std::vector<std::unique_ptr<ColliderSlot>> colliders_;
  std::vector<std::unique_ptr<BodySlot>> bodies_;
  std::vector<ColliderSlot*> pendingColliders_;
  std::vector<BodySlot*> pendingBodies_;
  bool needsFlush_ = false;
  bool anyDirtyBody_ = false;
  uint64_t nextSerial_ = 1;
  Vec3 gravity_{0, 0, 0};
  float lastStep_ = 0.02f;

  // Collider pairs that never touch, by their handle ids, lower first.
  std::set<std::pair<uint64_t, uint64_t>> ignores_;

  // Reused storage: nothing here allocates once it has grown.
  std::vector<Touch> previous_, current_, exits_, enters_;
  std::vector<btScalar> masses_;
  btAlignedObjectArray<const btDbvtNode*> stack_;
  PerThread<RayStack> rayStacks_;
  btManifoldArray manifolds_;
  std::vector<ColliderSlot*> scratch_;
  std::vector<ColliderLook> looks_;  // this sync's, by collider index
  std::vector<SyncStep> syncSteps_;  // this sync's, by collider index
};

}  // namespace engine::physics_detail

namespace engine::physics_detail {

// Broad-phase walks over both of Bullet's trees with our own reusable stack, so a query
// never allocates (Bullet's own world queries may, depending on how it was built).
template <class F>
struct LeafVisitor : btDbvt::ICollide {
  explicit LeafVisitor(F& f) : fn(f) {}
  void Process(const btDbvtNode* leaf) override {
    auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
    fn(static_cast<btCollisionObject*>(proxy->m_clientObject));
  }
  F& fn;
};

template <class F>
void WorldImpl::visitRay(const btVector3& from, const btVector3& to, const btVector3& aabbMin, const btVector3& aabbMax,
                         F&& fn) {
  btVector3 dir = to - from;
  const btScalar length = dir.length();
  if (!(length > 0)) return;
  dir /= length;
  btVector3 inverse;
  for (int i = 0; i < 3; ++i) inverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
  unsigned int signs[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
  LeafVisitor<F> visitor(fn);
  for (const btDbvt& tree : broadphase_.m_sets)
    tree.rayTestInternal(tree.m_root, from, to, inverse, signs, length, aabbMin, aabbMax, stack_, visitor);
}

template <class F>
void WorldImpl::visitVolume(const btDbvtVolume& volume, F&& fn) {
  LeafVisitor<F> visitor(fn);
  for (const btDbvt& tree : broadphase_.m_sets) tree.collideTVNoStackAlloc(tree.m_root, volume, stack_, visitor);
}

}  // namespace engine::physics_detail
