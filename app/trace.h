#pragma once
// The trace: chosen fields written as JSON lines at fixed points of simulated time, so two
// runs can be compared byte for byte. Nothing in it comes from the wall clock or from memory
// addresses: references print as paths, times are frame counts over the frame rate.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/errors.h"
#include "app/trace_field.h"
#include "platform/core/scene.h"

namespace app {

struct TraceError : CommandError {
  using CommandError::CommandError;
};

// The fields are those of app/trace_field.h. Every line has "t" and "frame" first.
class Trace {
 public:
  // Every field is checked and found in the scene the run starts in; a bad one throws
  // TraceError naming it.
  Trace(const std::vector<std::string>& fields, const engine::Scene& scene, double every, int fps);
  // After a scene change: every field is found again in the new scene, which it must have
  // unless it names another scene with "@SCENE" (then it reads null until that scene plays).
  void bind(const engine::Scene& scene);

  // A line after each frame that reaches the next multiple of `every`, and one at the end.
  void afterFrame(uint64_t frame, std::ostream& out);
  void finish(uint64_t frame, std::ostream& out);
  // The line before the first frame, at t = 0.
  void start(std::ostream& out) { write(0, out); }

 private:
  struct Column {
    std::string given;
    std::string key;  // `given`, JSON-quoted once
    TraceField field;
    TraceRead read;
  };
  void write(uint64_t frame, std::ostream& out);
  // `where` goes after the field in messages: empty for the first scene.
  void bind(const engine::Scene& scene, const std::string& where);

  std::vector<Column> columns_;
  double every_;
  int fps_;
  uint64_t nextSample_ = 1;  // the multiple of `every` to write next
  uint64_t lastWritten_ = 0;
};

}  // namespace app
