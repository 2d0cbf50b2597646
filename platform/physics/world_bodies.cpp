// The passes Bullet's world makes over every object at each step, kept to what they change.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

#include "platform/physics/world_helpers.h"
#include "platform/physics/world_impl.h"

namespace engine::physics_detail {

namespace {

template <class T>
void removeFrom(std::vector<T*>& list, const btCollisionObject* item) {
  const auto at = std::find(list.begin(), list.end(), item);
  if (at == list.end()) return;
  *at = list.back();
  list.pop_back();
}

}  // namespace

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);  // a rigid body's too
  const Actor* a = actorOf(object);
  if (a && !a->meetsOnlyBodiesAndTriggers()) seekers.push_back(object);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
  btDiscreteDynamicsWorld::removeCollisionObject(object);
  removeFrom(seekers, object);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::addRigidBody(body);
  rigidBodies.push_back(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  rigidBodies.push_back(body);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::removeRigidBody(body);
  removeFrom(rigidBodies, body);
  removeFrom(seekers, body);
}

void DynamicsWorld::updateAabbs() {
  // Kinematic bodies count as static to Bullet (no mass): their flags say nothing here.
  sortInWorldOrder(rigidBodies);
  for (btRigidBody* body : rigidBodies)
    if (body->isActive()) updateSingleAabb(body);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  // Bullet's own test, over the rigid bodies only: each body's state is its own.
  for (btRigidBody* body : rigidBodies)
    if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
}

void DynamicsWorld::calculateSimulationIslands() {
  // Islands gather dynamic bodies. With none in the world, Bullet's pass would leave its islands
  // empty and write to every object what it already holds: no island (-1), no solver body (a
  // negative companion) and a whole step ahead (hit fraction 1), which every object has from its
  // making on, since nothing else writes them to a static or kinematic one.
  const bool anyDynamic = std::any_of(rigidBodies.begin(), rigidBodies.end(),
                                      [](const btRigidBody* b) { return !b->isStaticOrKinematicObject(); });
  if (anyDynamic) {
    btDiscreteDynamicsWorld::calculateSimulationIslands();
    return;
  }
  getSimulationIslandManager()->initUnionFind(0);
}

}  // namespace engine::physics_detail
