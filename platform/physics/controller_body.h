#pragma once
// The rigid body a character controller rides with. A controller is never part of a body's
// compound (attachedBody() is empty for it), yet a game may keep a body beside it, for its
// drag or its forces: the nearest enabled one on the controller's object or a parent.
#include "platform/core/object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"

namespace engine {

inline Rigidbody* controllerBody(const CharacterController& controller) {
  for (const SceneObject* o = &controller.object(); o; o = o->parent())
    if (Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->enabled()) return rb;
  return nullptr;
}

}  // namespace engine
