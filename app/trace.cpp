/*
 * Parses the requested fields into columns, binds them to a scene, and writes a JSON line whenever
 * simulated time reaches a sample point. Parsing happens once, while binding is repeated after a
 * scene change because the readers refer to objects of one scene. Sampling works on frame numbers,
 * with nextSample_ as the next multiple due and lastWritten_ keeping the last line from being
 * written twice.
 */
#include "app/trace.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/input_player.h"
#include "app/scene_lookup.h"
#include "platform/core/runtime.h"

namespace app {

Trace::Trace(const std::vector<std::string>& fields, const engine::Scene& scene, double every, int fps)
    : every_(every), fps_(fps) {
  for (const std::string& given : fields) {
    auto fail = [&](const std::string& message) { return TraceError(fmt::format("--trace '{}': {}", given, message)); };
    // Two equal names would put the same key twice into one JSON object.
    if (std::count(fields.begin(), fields.end(), given) > 1) throw fail("listed twice");
    if (given == "frame") continue;  // every line starts with both
    try {
      Column c{given, nlohmann::json(given).dump(), parseTraceField(given), {}};
      if (!c.field.scene.empty()) checkReachable(scene, c.field.scene);
      columns_.push_back(std::move(c));
    } catch (const CommandError& e) {
      throw fail(e.what());
    }
  }
  bind(scene, "");
}

void Trace::bind(const engine::Scene& scene) { bind(scene, fmt::format(" in scene '{}'", scene.name())); }

void Trace::bind(const engine::Scene& scene, const std::string& where) {
  for (Column& c : columns_) {
    if (!c.field.scene.empty() && c.field.scene != scene.name()) {
      // The column stays and reads null, so lines have the same keys whichever scene plays.
      c.read = [] { return nlohmann::json(); };
      continue;
    }
    try {
      c.read = bindTraceField(c.field, scene);
    } catch (const CommandError& e) {
      throw TraceError(fmt::format("--trace '{}'{}: {}", c.given, where, e.what()));
    }
  }
}

void Trace::afterFrame(uint64_t frame, std::ostream& out) {
  // The sample time is multiplied out afresh, so rounding errors do not add up over a long run.
  // When several multiples fall on one frame, the loop below passes them together and the frame
  // gets one line.
  if (frame < frameAt(static_cast<double>(nextSample_) * every_, fps_)) return;
  write(frame, out);
  while (frameAt(static_cast<double>(nextSample_) * every_, fps_) <= frame) ++nextSample_;
}

void Trace::finish(uint64_t frame, std::ostream& out) {
  // Skips a last frame that afterFrame has just written. As lastWritten_ begins at 0, a run of no
  // frames keeps the single line from start().
  if (frame != lastWritten_) write(frame, out);
}

void Trace::write(uint64_t frame, std::ostream& out) {
  // Written by hand so the keys keep the order they were given in.
  std::string line = fmt::format("{{\"t\":{},\"frame\":{}", nlohmann::json(static_cast<double>(frame) / fps_).dump(), frame);
  for (const Column& c : columns_) line += "," + c.key + ":" + c.read().dump();
  line += "}\n";
  out << line;
  lastWritten_ = frame;
}

}  // namespace app
