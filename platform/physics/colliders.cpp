/*
 * Ties colliders to the scene's physics world and describes their fields to the type registry.
 * Enabling hands a collider to the world, and slot_ then links the two until disabling,
 * destruction or the destructor takes it out. While slot_ is null the collider is outside the
 * world, so removal is skipped and worldImpl() gives null. Layer and tag are read from the object
 * at each call.
 */
#include "platform/physics/colliders.h"

#include "platform/core/object.h"
#include "platform/physics/world_impl.h"

namespace engine {

template <>
const EnumInfo& enumInfo<ColliderShape>() {
  // The numbers must match the declaration order of ColliderShape, where Box is 0 and Terrain is
  // 4.
  static const EnumInfo info{{{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Mesh", 3}, {"Terrain", 4}}};
  return info;
}

Collider::~Collider() {
  // Normally gone already (onDisable); this covers a collider freed without its callbacks.
  if (slot_) slot_->world->removeCollider(*this);
}

void Collider::onEnable() { scene().system<PhysicsWorld>().impl().addCollider(*this); }

void Collider::onDisable() {
  if (slot_) slot_->world->removeCollider(*this);
}

void Collider::onDestroy() {
  // Ignored pairs outlast a disable and are dropped only here, and only when ignoreCount_ says
  // some pair names this collider.
  if (slot_) slot_->world->removeCollider(*this);
  if (ignoreCount_)
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->impl().forgetIgnores(*this);
}

physics_detail::WorldImpl* Collider::worldImpl() const { return slot_ ? slot_->world : nullptr; }

Rigidbody* Collider::attachedBody() const {
  // A controller answers null even under a Rigidbody; controllerBody() does the walk for it.
  if (isController_) return nullptr;
  // Once the slot is built its attachment is the answer, null included; before that the hierarchy
  // is searched.
  if (slot_ && slot_->built) return slot_->attached ? slot_->attached->body : nullptr;
  // A disabled body doesn't end the search: with one here and an enabled one on the parent, the
  // parent's is returned.
  for (const SceneObject* o = &object(); o; o = o->parent())
    if (Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->enabled()) return rb;
  return nullptr;
}

int Collider::layer() const { return object().layer; }

const std::string& Collider::tag() const { return object().tag; }

void registerColliderTypes(TypeRegistry& registry) {
  registry.add<Collider>("Collider")
      .field("isTrigger", &Collider::isTrigger, "blocks nothing; overlaps reach the trigger callbacks instead")
      .op("refreshShape", &Collider::refreshShape);
  registry.add<BoxCollider>("BoxCollider")
      .base<Collider>()
      .field("center", &BoxCollider::center, "in the object's space")
      .field("size", &BoxCollider::size, "full edge lengths, in the object's space").atLeast(0);
  registry.add<SphereCollider>("SphereCollider")
      .base<Collider>()
      .field("center", &SphereCollider::center, "in the object's space")
      .field("radius", &SphereCollider::radius, "scaled by the largest of the object's scales").atLeast(0);
  registry.add<CapsuleCollider>("CapsuleCollider")
      .base<Collider>()
      .field("center", &CapsuleCollider::center, "in the object's space")
      .field("radius", &CapsuleCollider::radius, "scaled by the larger of the X and Z scales").atLeast(0)
      .field("height", &CapsuleCollider::height, "end to end, both caps included, scaled by the Y scale").atLeast(0);
  registry.add<MeshCollider>("MeshCollider")
      .base<Collider>()
      .field("vertices", &MeshCollider::vertices, "in the object's space")
      .field("triangles", &MeshCollider::triangles, "three vertex indices per triangle");
  // With resolution 3, heights holds 9 samples, and row 1, column 2 is heights[5].
  registry.add<TerrainCollider>("TerrainCollider")
      .base<Collider>()
      .field("width", &TerrainCollider::width, "world units along X").atLeast(0)
      .field("length", &TerrainCollider::length, "world units along Z").atLeast(0)
      .field("resolution", &TerrainCollider::resolution, "samples along X and along Z")
      .field("heights", &TerrainCollider::heights, "resolution × resolution samples, rows along +Z")
      .field("heightScale", &TerrainCollider::heightScale, "world units per unit of height");
}

}  // namespace engine
