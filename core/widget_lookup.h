#pragma once
// The interface widget of type W on the object at a UI path, or null.
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace isledrop {

template <class W>
W* widgetAt(const engine::Scene& scene, std::string_view path) {
  engine::SceneObject* o = scene.findPath(path);
  return o ? o->getComponent<W>() : nullptr;
}

}  // namespace isledrop
