#pragma once
// One field read as a scene file writes it, for tools that stage a playing scene (the input
// script's `set`): the same shapes, checks and messages as the scene reader's.
#include <string>


#include "platform/core/scene.h"
#include "platform/scenefile/scene_file.h"
#include "platform/scenefile/yaml_document.h"

namespace engine {

// Writes `value` into `field` of `into`, which may be a component of `scene` or one made from
// its type and never attached. References are looked up in `scene` at once. Throws SceneError
// ("fileName:line:column: field: message") and then leaves the field part written.
void readFieldValue(Scene& scene, Component& into, const FieldInfo& field, const yaml::Node& value,
                    const std::string& fileName);

}  // namespace engine
