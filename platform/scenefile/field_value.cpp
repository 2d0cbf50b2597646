/*
 * Reads one field through a short-lived SceneReader on the given scene, then throws the first
 * error that reader collected, if there is one.
 */
#include "platform/scenefile/field_value.h"

#include "platform/scenefile/scene_reader.h"

namespace engine {

void readFieldValue(Scene& scene, Component& into, const FieldInfo& field, const yaml::Node& value,
                    const std::string& fileName) {
  scenefile::SceneReader reader(scene, fileName);
  reader.readField(into, field, {value, value.mark()});
  if (const std::vector<SceneError> errors = reader.errors(); !errors.empty()) throw errors.front();
}

}  // namespace engine
