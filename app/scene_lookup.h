#pragma once
// Finding what the input script and the trace name: objects by path, components by the
// game's type name. Failures throw CommandError with a bare message; callers add the place.
#include <string_view>

#include "app/errors.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace app {

engine::SceneObject& objectAt(const engine::Scene& scene, std::string_view path);

// The first component of the named type, or of a type derived from it.
engine::Component& componentOf(const engine::SceneObject& object, std::string_view typeName);

template <class T>
T& componentOf(const engine::SceneObject& object) {
  return static_cast<T&>(componentOf(object, engine::types().of<T>().name));
}

// "path" names an object, "path#Type" a component on it.
engine::HandleId referenceAt(const engine::Scene& scene, std::string_view target);

// A scene the run may come to: the one it starts in (`first`) or one in the build list.
void checkReachable(const engine::Scene& first, std::string_view sceneName);

}  // namespace app
