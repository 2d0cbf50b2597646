#include "app/trace.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/input_player.h"
#include "app/scene_lookup.h"
#include "platform/core/field_json.h"
#include "platform/core/runtime.h"

namespace app {
namespace {

using Reader = std::function<nlohmann::json()>;

Reader componentField(const engine::Scene& scene, std::string_view objectPath, std::string_view typeAndField) {
  const size_t slash = typeAndField.find('/');
  if (slash == std::string_view::npos) throw CommandError("names a component but no field");
  engine::Component& c = componentOf(objectAt(scene, objectPath), typeAndField.substr(0, slash));
  const std::string_view fieldName = typeAndField.substr(slash + 1);
  const engine::FieldInfo* field = c.type().field(fieldName);
  if (!field) throw CommandError(fmt::format("{} has no field '{}'", c.type().name, fieldName));
  return [ref = engine::Ref<engine::Component>(&c), field]() {
    const engine::Component* target = ref.get();
    return target ? engine::fieldToJson(field->type, field->address(*target)) : nlohmann::json();
  };
}

Reader position(const engine::Scene& scene, std::string_view objectPath) {
  static const engine::FieldType vec3 = engine::fieldTypeOf<engine::Vec3>();
  return [ref = engine::Ref<engine::SceneObject>(&objectAt(scene, objectPath))]() {
    const engine::SceneObject* o = ref.get();
    if (!o) return nlohmann::json();
    const engine::Vec3 p = o->transform().position();
    return engine::fieldToJson(vec3, &p);
  };
}

Reader reader(const engine::Scene& scene, std::string_view wanted) {
  if (wanted == "time") return [time = &scene.runtime().time()] { return nlohmann::json(time->timeExact()); };
  if (const size_t hash = wanted.find('#'); hash != std::string_view::npos)
    return componentField(scene, wanted.substr(0, hash), wanted.substr(hash + 1));
  // "a/b/Type/field" when the next-to-last part is a component type, else "a/b/position".
  const size_t last = wanted.rfind('/');
  const size_t typeStart = last == std::string_view::npos ? last : wanted.rfind('/', last - 1);
  if (last != std::string_view::npos && typeStart != std::string_view::npos) {
    const std::string_view type = wanted.substr(typeStart + 1, last - typeStart - 1);
    if (engine::types().find(type)) return componentField(scene, wanted.substr(0, typeStart), wanted.substr(typeStart + 1));
  }
  if (last != std::string_view::npos && wanted.substr(last + 1) == "position") return position(scene, wanted.substr(0, last));
  if (typeStart != std::string_view::npos)
    throw CommandError(fmt::format("unknown component type '{}'", wanted.substr(typeStart + 1, last - typeStart - 1)));
  throw CommandError("not a field: give 'object/path/Type/field', 'object/path/position', 'time' or 'frame'");
}

}  // namespace

Trace::Trace(const std::vector<std::string>& fields, const engine::Scene& scene, double every, int fps)
    : every_(every), fps_(fps) {
  std::vector<std::string> seen;
  for (const std::string& wanted : fields) {
    if (std::find(seen.begin(), seen.end(), wanted) != seen.end())
      throw TraceError(fmt::format("--trace '{}': listed twice", wanted));
    seen.push_back(wanted);
    if (wanted == "frame") continue;  // every line starts with both
    try {
      columns_.push_back({nlohmann::json(wanted).dump(), reader(scene, wanted)});
    } catch (const CommandError& e) {
      throw TraceError(fmt::format("--trace '{}': {}", wanted, e.what()));
    }
  }
}

void Trace::afterFrame(uint64_t frame, std::ostream& out) {
  if (frame < frameAt(static_cast<double>(nextSample_) * every_, fps_)) return;
  write(frame, out);
  while (frameAt(static_cast<double>(nextSample_) * every_, fps_) <= frame) ++nextSample_;
}

void Trace::finish(uint64_t frame, std::ostream& out) {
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
