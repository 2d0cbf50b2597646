/*
 * Turns the text of a trace field into a function that reads its value after a frame, in two
 * stages. parseTraceField works from the text and the registered types alone, so it can reject bad
 * syntax without a scene; bindTraceField then finds the target in a given scene and returns the
 * reader. Three tables list the built-in readings for the run, for objects and for components, and
 * a component name found in no table is taken as a schema field. Object and component readers hold
 * a Ref and give null once their target is gone.
 */
#include "app/trace_field.h"

#include <algorithm>
#include <variant>

#include <fmt/format.h>

#include "app/scene_lookup.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/field_json.h"
#include "platform/core/runtime.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/profile_store.h"

namespace app {
namespace {

using nlohmann::json;
using Kind = TraceField::Kind;

// Every value prints as the schema prints a field of its type, so readings and fields agree.
template <class T>
json valueJson(const T& value) {
  // The field type is worked out once for each T and kept, since readers run again for line after
  // line.
  static const engine::FieldType type = engine::fieldTypeOf<T>();
  return engine::fieldToJson(type, &value);
}

json variantJson(const auto& value) {
  // An empty variant prints as null; other alternatives print by their own type.
  return std::visit(
      [](const auto& v) -> json {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
          return nullptr;
        else
          return valueJson(v);
      },
      value);
}

// ---- the run as a whole ----

size_t liveClones(const engine::SceneObject& o, const engine::SceneObject& of) {
  // An object about to be destroyed is left out along with its whole subtree.
  if (o.pendingDestroy()) return 0;
  // The comparison adds 1 or 0. Clones are known by the template they came from, so renaming or
  // reparenting one does not change the count.
  size_t n = o.clonedFrom().get() == &of;
  for (size_t i = 0; i < o.childCount(); ++i) n += liveClones(o.child(i), of);
  return n;
}

// A reading of the run as a whole. bind does its lookups and may throw, so a bad argument is
// reported before the first line is written.
struct RunReading {
  std::string_view name;
  bool takesName;
  TraceRead (*bind)(const engine::Scene& scene, const std::string& argument);
};

const RunReading kRunReadings[] = {
    {"time", false,
     [](const engine::Scene& s, const std::string&) -> TraceRead {
       return [time = &s.runtime().time()] { return json(time->timeExact()); };
     }},
    {"scene", false,
     [](const engine::Scene& s, const std::string&) -> TraceRead {
       // Asks the runtime at each read instead of keeping the scene it was bound in, and gives
       // null while there is none.
       return [runtime = &s.runtime()] { return runtime->scene() ? json(runtime->scene()->name()) : json(); };
     }},
    {"count", true,
     [](const engine::Scene& s, const std::string& name) -> TraceRead {
       engine::SceneObject* found = s.findTemplate(name);
       if (!found) throw CommandError(fmt::format("no template '{}'", name));
       return [templ = engine::Ref<engine::SceneObject>(found)] {
         const engine::SceneObject* t = templ.get();
         if (!t) return json();
         size_t n = 0;
         // Walks the scene the template is in now, from its roots down, so clones nested under
         // other objects count as well.
         for (size_t i = 0; i < t->scene().rootCount(); ++i) n += liveClones(t->scene().root(i), *t);
         return json(n);
       };
     }},
    {"store", true,
     [](const engine::Scene& s, const std::string& key) -> TraceRead {
       const engine::ProfileStore* store = s.runtime().profile;
       // Checked at binding, so the reader can use the pointer without a test. The store has to
       // outlive the reader.
       if (!store) throw CommandError("this run has no profile store");
       return [store, key] { return variantJson(store->get(key)); };
     }},
};

// ---- objects ----

struct ObjectReading {
  std::string_view name;
  json (*read)(const engine::SceneObject& o);
};

// World values, as the object stands after the frame.
const ObjectReading kObjectReadings[] = {
    {"position", [](const engine::SceneObject& o) { return valueJson(o.transform().position()); }},
    {"rotation", [](const engine::SceneObject& o) { return valueJson(o.transform().eulerAngles()); }},
    {"scale", [](const engine::SceneObject& o) { return valueJson(o.transform().lossyScale()); }},
    {"active", [](const engine::SceneObject& o) { return json(o.activeInHierarchy()); }},
    {"activeSelf", [](const engine::SceneObject& o) { return json(o.activeSelf()); }},
};

// ---- components: the state engine components keep outside their schema ----

struct ComponentReading {
  // A function instead of a pointer to the type, so the registry is asked when a row is looked up
  // and not while this static table is being set up.
  const engine::TypeInfo* (*owner)();  // null: every component
  std::string_view name;
  bool takesName;
  json (*read)(const engine::Component& c, const std::string& argument);
};

template <class C>
const engine::TypeInfo* typeOf() {
  return &engine::types().of<C>();
}
template <class C>
const C& as(const engine::Component& c) {
  // Unchecked: it relies on componentReading having matched the row's owner against the
  // component's type.
  return static_cast<const C&>(c);
}

// One name may have several rows with different owners, as "velocity" does for NavAgent and
// Rigidbody; the component's type decides which applies. The first match wins, so a row for a
// derived type would have to come before one of the same name for its base.
const ComponentReading kComponentReadings[] = {
    {nullptr, "enabled", false, [](const engine::Component& c, const std::string&) { return json(c.enabled()); }},
    {typeOf<engine::Animator>, "parameter", true,
     [](const engine::Component& c, const std::string& name) {
       return variantJson(as<engine::Animator>(c).parameter(engine::Name(name)));
     }},
    {typeOf<engine::NavAgent>, "destination", false,
     [](const engine::Component& c, const std::string&) { return valueJson(as<engine::NavAgent>(c).destination()); }},
    {typeOf<engine::NavAgent>, "pathPending", false,
     [](const engine::Component& c, const std::string&) { return json(as<engine::NavAgent>(c).pathPending()); }},
    {typeOf<engine::NavAgent>, "velocity", false,
     [](const engine::Component& c, const std::string&) { return valueJson(as<engine::NavAgent>(c).velocity()); }},
    {typeOf<engine::AudioSource>, "isPlaying", false,
     [](const engine::Component& c, const std::string&) { return json(as<engine::AudioSource>(c).isPlaying()); }},
    {typeOf<engine::Rigidbody>, "velocity", false,
     [](const engine::Component& c, const std::string&) { return valueJson(as<engine::Rigidbody>(c).velocity()); }},
};

const ComponentReading* componentReading(const engine::TypeInfo& type, std::string_view name) {
  for (const ComponentReading& r : kComponentReadings)
    if (r.name == name && (!r.owner || type.isA(*r.owner()))) return &r;
  return nullptr;
}

template <class Table>
const auto* rowNamed(const Table& table, std::string_view name) {
  const auto* end = std::end(table);
  const auto* row = std::find_if(std::begin(table), end, [&](const auto& r) { return r.name == name; });
  return row == end ? nullptr : row;
}

// Rejects a missing name as well as an unwanted one: "count" alone fails, and so does "time:x".
template <class Row>
void checkArgument(const Row& row, const TraceField& f) {
  if (row.takesName && f.argument.empty())
    throw CommandError(fmt::format("'{}' takes a name: '{}:NAME'", f.name, f.name));
  if (!row.takesName && !f.argument.empty()) throw CommandError(fmt::format("'{}' takes no name after ':'", f.name));
}

// "name:argument" into its halves.
void splitName(std::string_view text, TraceField& f) {
  const size_t colon = text.find(':');
  // With no colon this is substr(0, npos), the whole text, and the argument stays empty.
  f.name = text.substr(0, colon);
  if (colon != std::string_view::npos) {
    f.argument = text.substr(colon + 1);
    // Caught here so that "store:" is not treated like "store", which has no colon at all.
    if (f.argument.empty()) throw CommandError(fmt::format("nothing after '{}:'", f.name));
  }
}

// Handles both spellings of a component field, once the caller has cut off the object path:
// "Type/name" or "Type/name:argument".
void parseComponent(std::string_view objectPath, std::string_view typeAndName, TraceField& f) {
  const size_t slash = typeAndName.find('/');
  if (slash == std::string_view::npos) throw CommandError("names a component but no field");
  f.kind = Kind::Component;
  f.objectPath = objectPath;
  f.typeName = typeAndName.substr(0, slash);
  const engine::TypeInfo* type = engine::types().find(f.typeName);
  if (!type) throw CommandError(fmt::format("unknown component type '{}'", f.typeName));
  splitName(typeAndName.substr(slash + 1), f);
  // A name that is no reading passes for now if it has no argument. Whether it is a schema field
  // is settled in bindTraceField, where the component actually found may be of a derived type with
  // more fields.
  if (const ComponentReading* r = componentReading(*type, f.name))
    checkArgument(*r, f);
  else if (!f.argument.empty())
    throw CommandError(fmt::format("{} has no reading '{}' that takes a name", type->name, f.name));
}

}  // namespace

TraceField parseTraceField(std::string_view given) {
  TraceField f;
  // The scene is cut off first, at the last '@', so the steps below see the field alone.
  // "Boat/position@Island" leaves "Boat/position" to be read in "Island".
  if (const size_t at = given.rfind('@'); at != std::string_view::npos) {
    f.scene = given.substr(at + 1);
    if (f.scene.empty()) throw CommandError("nothing after '@': name the scene the field is read in");
    given = given.substr(0, at);
  }
  // A '#' says outright where the component type starts, so it is tried before the guess by
  // slashes. The first one counts, and what stands before it is the object path.
  if (const size_t hash = given.find('#'); hash != std::string_view::npos) {
    parseComponent(given.substr(0, hash), given.substr(hash + 1), f);
    return f;
  }
  const size_t last = given.rfind('/');
  // Without a slash there is no object path, so the text can only name a reading of the run.
  if (last == std::string_view::npos) {
    splitName(given, f);
    const RunReading* r = rowNamed(kRunReadings, f.name);
    if (!r) throw CommandError("not a field: give 'object/path/Type/field', 'object/path/position', 'time' or 'frame'");
    checkArgument(*r, f);
    return f;
  }
  // "a/b/Type/name" when the next-to-last part is a component type, else "a/b/reading".
  const size_t typeStart = last == 0 ? std::string_view::npos : given.rfind('/', last - 1);
  if (typeStart != std::string_view::npos) {
    // For "Boat/Rigidbody/mass" last is 14 and typeStart is 4, so this takes the 9 characters from
    // 5 on: "Rigidbody".
    const std::string_view type = given.substr(typeStart + 1, last - typeStart - 1);
    // A registered type name in this place wins over an object of that name. For an object called
    // like a type, "Boat/Rigidbody/position" is therefore read as a field of a component on
    // "Boat".
    if (engine::types().find(type)) {
      parseComponent(given.substr(0, typeStart), given.substr(typeStart + 1), f);
      return f;
    }
  }
  f.kind = Kind::Object;
  f.objectPath = given.substr(0, last);
  f.name = given.substr(last + 1);
  if (rowNamed(kObjectReadings, f.name)) return f;
  // With two slashes or more, the part before the last one was probably meant as a type, so the
  // message names it; "Boat/speed" has no such part and gets the general hint.
  if (typeStart != std::string_view::npos)
    throw CommandError(fmt::format("unknown component type '{}'", given.substr(typeStart + 1, last - typeStart - 1)));
  throw CommandError("not a field: give 'object/path/Type/field', 'object/path/position', 'time' or 'frame'");
}

// Expects a field that parseTraceField accepted: the table rows and the type are used here without
// a null check. Throws CommandError when the scene lacks the target.
TraceRead bindTraceField(const TraceField& f, const engine::Scene& scene) {
  switch (f.kind) {
    case Kind::Run:
      return rowNamed(kRunReadings, f.name)->bind(scene, f.argument);
    case Kind::Object:
      // The path is looked up once, here. The reader then follows this object wherever it moves in
      // the tree, and does not pick up another that later takes its path.
      return [object = engine::Ref<engine::SceneObject>(&objectAt(scene, f.objectPath)),
              read = rowNamed(kObjectReadings, f.name)->read] {
        const engine::SceneObject* o = object.get();
        return o ? read(*o) : json();
      };
    case Kind::Component:
      break;
  }
  engine::Component& c = componentOf(objectAt(scene, f.objectPath), f.typeName);
  const engine::Ref<engine::Component> ref(&c);
  // Looked up by the type as written, just as in parsing, so both stages choose the same row.
  // Readings come before schema fields of the same name.
  if (const ComponentReading* r = componentReading(*engine::types().find(f.typeName), f.name))
    return [ref, read = r->read, argument = f.argument] {
      const engine::Component* target = ref.get();
      return target ? read(*target, argument) : json();
    };
  // Uses the component's own type, so a field declared by a derived type can be traced through the
  // name of its base.
  const engine::FieldInfo* field = c.type().field(f.name);
  if (!field) throw CommandError(fmt::format("{} has no field '{}'", c.type().name, f.name));
  // The field's address is worked out from the live component at each read, so no pointer into a
  // destroyed one is kept.
  return [ref, field] {
    const engine::Component* target = ref.get();
    return target ? engine::fieldToJson(field->type, field->address(*target)) : json();
  };
}

}  // namespace app
