#pragma once
// `isledrop inspect`: what a scene file built, for scene authors.
#include <ostream>

#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace app {

// The object tree, then the templates: one object a line, indented by depth, with its tag and
// layer when not the default, an inactive mark and its component types.
void printTree(const engine::Scene& scene, std::ostream& out);
// One object: its place, flags and transform, then each component with its fields as JSON.
void printObject(const engine::SceneObject& object, std::ostream& out);

}  // namespace app
