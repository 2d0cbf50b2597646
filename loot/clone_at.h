#pragma once
// The one placement the loot's clones share: a copy of an object, as a root, at the position
// and rotation another object has at that moment.
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace isledrop {

// Nothing is cloned when either is missing.
inline void cloneAt(const engine::SceneObject* original, const engine::SceneObject* place) {
  if (!original || !place) return;
  original->scene().instantiate(*original, place->transform().position(), place->transform().rotation());
}

}  // namespace isledrop
