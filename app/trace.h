#pragma once
// The trace: chosen fields written as JSON lines at fixed points of simulated time, so two
// runs can be compared byte for byte. Nothing in it comes from the wall clock or from memory
// addresses: references print as paths, times are frame counts over the frame rate.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/errors.h"
#include "platform/core/scene.h"

namespace app {

struct TraceError : CommandError {
  using CommandError::CommandError;
};

// A field the trace can write:
//   "time"                             the engine's clock (every line also has "t" and "frame")
//   "path/to/object/position"          an object's world position
//   "path/to/object/Type/field"        a component field (also "path/to/object#Type/field")
// Without '#', a next-to-last part that names a registered component type is read as one.
class Trace {
 public:
  // Every field is found in the loaded scene now; a bad one throws TraceError naming it.
  Trace(const std::vector<std::string>& fields, const engine::Scene& scene, double every, int fps);

  // A line after each frame that reaches the next multiple of `every`, and one at the end.
  void afterFrame(uint64_t frame, std::ostream& out);
  void finish(uint64_t frame, std::ostream& out);
  // The line before the first frame, at t = 0.
  void start(std::ostream& out) { write(0, out); }

 private:
  struct Column {
    std::string key;  // as given, JSON-quoted once
    std::function<nlohmann::json()> read;
  };
  void write(uint64_t frame, std::ostream& out);

  std::vector<Column> columns_;
  double every_;
  int fps_;
  uint64_t nextSample_ = 1;  // the multiple of `every` to write next
  uint64_t lastWritten_ = 0;
};

}  // namespace app
