#include "platform/physics/colliders.h"

#include "platform/core/object.h"
#include "platform/physics/world_impl.h"

namespace engine {

template <>
const EnumInfo& enumInfo<ColliderShape>() {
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
  if (slot_) slot_->world->removeCollider(*this);
  if (ignoreCount_)
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->impl().forgetIgnores(*this);
}

physics_detail::WorldImpl* Collider::worldImpl() const { return slot_ ? slot_->world : nullptr; }

Rigidbody* Collider::attachedBody() const {
  if (isController_) return nullptr;
  if (slot_ && slot_->built) return slot_->attached ? slot_->attached->body : nullptr;
  for (const SceneObject* o = &object(); o; o = o->parent())
    if (Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->enabled()) return rb;
  return nullptr;
}

int Collider::layer() const { return object().layer; }

const std::string& Collider::tag() const { return object().tag; }

}  // namespace engine
