#pragma once
// One --trace field: what it names, checked without a scene, and bound to each scene it is
// read in. The forms (docs/ARCHITECTURE.md has the list of readings):
//   time, frame, scene                 the run: clock, frame count, the playing scene's name
//   count:NAME                         live objects cloned from the template NAME
//   store:KEY                          a profile-store value (an integer, a text or null)
//   path/to/object/READING             position, rotation (Euler degrees), scale, active, activeSelf
//   path/to/object/Type/NAME           a component's reading (enabled, ...) or schema field
//   path/to/object#Type/NAME           the same, for a path whose last object is named like a type
// Any of them may end in "@SCENE": read only while that scene plays, null elsewhere.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/scene.h"

namespace app {

struct TraceField {
  enum class Kind { Run, Object, Component };
  Kind kind = Kind::Run;
  std::string objectPath;  // Object and Component
  std::string typeName;    // Component
  std::string name;        // the reading or schema field
  std::string argument;    // what follows "NAME:" (count:Zombie, parameter:Speed)
  std::string scene;       // "@SCENE"; empty: every scene
};

using TraceRead = std::function<nlohmann::json()>;

// Throws CommandError with a bare message for a field no scene could have.
TraceField parseTraceField(std::string_view given);
// Throws CommandError with a bare message for what `scene` lacks.
TraceRead bindTraceField(const TraceField& field, const engine::Scene& scene);

}  // namespace app
