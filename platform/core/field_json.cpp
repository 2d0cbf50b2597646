/*
 * Turns field values into JSON by switching on the kind their schema gives, and handles into
 * readable text. fieldToJson calls itself for list elements and record fields, sends floats
 * through floatToJson and references through describeHandle; componentFieldsToJson runs it over a
 * component's whole field table. The value pointer is untyped, so the FieldType passed in must
 * describe the memory it points at.
 */
#include "platform/core/field_json.h"

#include <charconv>
#include <cmath>

#include "platform/core/object.h"

namespace engine {

nlohmann::json floatToJson(float value) {
  if (!std::isfinite(value)) return nullptr;  // JSON has no infinities; nlohmann writes these as null too
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double spelled = 0;
  // to_chars writes no terminating null, so the end of the digits comes from written.ptr.
  std::from_chars(text, written.ptr, spelled);
  return spelled;
}

std::string describeHandle(HandleId id) {
  // A handle whose object is gone has an older generation than its slot and resolves to null, so
  // it gives the same empty text as an empty handle; handleToJson turns that text into null.
  Handled* h = handles().resolve(id);
  if (!h) return {};
  if (auto* o = dynamic_cast<SceneObject*>(h)) return (o->isTemplate() ? "template:" : "") + o->path();
  if (auto* c = dynamic_cast<Component*>(h)) {
    const SceneObject& o = c->object();
    return (o.isTemplate() ? "template:" : "") + o.path() + "#" + c->type().name;
  }
  if (auto* a = dynamic_cast<Asset*>(h)) return "asset:" + a->name;
  return {};
}

namespace {

nlohmann::json handleToJson(HandleId id) {
  std::string text = describeHandle(id);
  return text.empty() ? nlohmann::json() : nlohmann::json(text);
}

nlohmann::json argToJson(const Arg& arg) {
  if (auto* d = std::get_if<double>(&arg)) return *d;
  if (auto* s = std::get_if<std::string>(&arg)) return *s;
  if (auto* id = std::get_if<HandleId>(&arg)) return handleToJson(*id);
  return nullptr;
}

}  // namespace

nlohmann::json fieldToJson(const FieldType& type, const void* value) {
  switch (type.kind) {
    case FieldKind::Bool:
      return *static_cast<const bool*>(value);
    case FieldKind::Int:
      return *static_cast<const int*>(value);
    case FieldKind::Float:
      return floatToJson(*static_cast<const float*>(value));
    case FieldKind::String:
      return *static_cast<const std::string*>(value);
    case FieldKind::Name:
      return static_cast<const Name*>(value)->str();
    case FieldKind::Vec2: {
      auto v = *static_cast<const Vec2*>(value);
      // nlohmann makes a braced list of numbers an array; it would make an object only if every
      // element were itself a pair starting with a string.
      return {floatToJson(v.x), floatToJson(v.y)};
    }
    case FieldKind::Vec3: {
      auto v = *static_cast<const Vec3*>(value);
      return {floatToJson(v.x), floatToJson(v.y), floatToJson(v.z)};
    }
    case FieldKind::Color: {
      auto c = *static_cast<const Color*>(value);
      return {floatToJson(c.r), floatToJson(c.g), floatToJson(c.b), floatToJson(c.a)};
    }
    case FieldKind::Quat: {
      // Rotations are written as three Euler angles in degrees, not as the four quaternion parts.
      Vec3 e = eulerFromQuat(*static_cast<const Quat*>(value));
      return {floatToJson(e.x), floatToJson(e.y), floatToJson(e.z)};
    }
    case FieldKind::Enum: {
      const int v = type.enumGet(value);
      // A value that has no name in the enumeration is written as its number, so it still shows
      // up.
      const std::string* name = type.enumeration->nameOf(v);
      return name ? nlohmann::json(*name) : nlohmann::json(v);
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef:
      return handleToJson(type.refGet(value));
    case FieldKind::Binding: {
      const auto& b = *static_cast<const Binding*>(value);
      nlohmann::json j = {{"target", handleToJson(b.target.id())}, {"op", b.operation.str()}};
      // The key is left out when the binding has no argument, which keeps that case apart from an
      // argument that is an empty reference, written as null.
      if (!std::holds_alternative<std::monostate>(b.arg)) j["arg"] = argToJson(b.arg);
      return j;
    }
    case FieldKind::List: {
      nlohmann::json list = nlohmann::json::array();
      // listAt is given a mutable pointer, hence the cast; the elements are only read here.
      void* mutableValue = const_cast<void*>(value);
      for (size_t i = 0, n = type.listSize(value); i < n; ++i)
        list.push_back(fieldToJson(*type.element, type.listAt(mutableValue, i)));
      return list;
    }
    case FieldKind::Record: {
      nlohmann::json record = nlohmann::json::object();
      void* mutableValue = const_cast<void*>(value);
      // Plain nlohmann::json sorts its keys, so the fields print in alphabetical order, not in
      // schema order.
      for (const RecordField& f : type.record->fields) record[f.name] = fieldToJson(f.type, f.locate(mutableValue));
      return record;
    }
  }
  return nullptr;
}

nlohmann::json componentFieldsToJson(const Component& component) {
  nlohmann::json j = nlohmann::json::object();
  for (const FieldInfo& f : component.type().fields) j[f.name] = fieldToJson(f.type, f.address(component));
  return j;
}

}  // namespace engine
