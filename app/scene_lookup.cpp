/*
 * Turns the paths and type names a user wrote into objects, components and handles of a scene. A
 * failed lookup throws instead of returning null, so callers use the results unchecked.
 */
#include "app/scene_lookup.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/runtime.h"

namespace app {

engine::SceneObject& objectAt(const engine::Scene& scene, std::string_view path) {
  engine::SceneObject* o = scene.findPath(path);
  if (!o) throw CommandError(fmt::format("no object at path '{}'", path));
  return *o;
}

engine::Component& componentOf(const engine::SceneObject& object, std::string_view typeName) {
  const engine::TypeInfo* type = engine::types().find(typeName);
  // An unknown type is told apart from a known type the object lacks, which gets the message at
  // the end.
  if (!type) throw CommandError(fmt::format("unknown component type '{}'", typeName));
  for (const auto& c : object.components())
    if (c->type().isA(*type)) return *c;
  throw CommandError(fmt::format("'{}' has no {}", object.path(), typeName));
}

void checkReachable(const engine::Scene& first, std::string_view sceneName) {
  const std::vector<std::string>& list = first.runtime().buildList();
  // The starting scene passes by its own name even when the list lacks it.
  if (sceneName != first.name() && std::find(list.begin(), list.end(), sceneName) == list.end())
    throw CommandError(fmt::format("no scene '{}' in the build list", sceneName));
}

engine::HandleId referenceAt(const engine::Scene& scene, std::string_view target) {
  const size_t hash = target.find('#');
  engine::SceneObject& o = objectAt(scene, target.substr(0, hash));
  // Without a '#', hash is npos and the substr above kept the whole target as the path.
  if (hash == std::string_view::npos) return o.handleId();
  return componentOf(o, target.substr(hash + 1)).handleId();
}

}  // namespace app
