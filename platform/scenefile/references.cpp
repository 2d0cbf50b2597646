// Field values, references and bindings.
#include <algorithm>

#include <fmt/format.h>

#include "platform/core/nearest_name.h"
#include "platform/core/object.h"
#include "platform/scenefile/scene_reader.h"
#include "platform/scenefile/yaml_number.h"

namespace engine::scenefile {

namespace {

// Walks from the component's field down to a nested value and returns its address, with `type` set
// to the type of what lies there. A step with a field enters a record; a step without one picks a
// list element by index. So the steps {2, none} and {0, field} lead to that field in the third
// element of a list of records.
template <class Steps>
void* locate(Component& c, const FieldInfo& f, const Steps& steps, const FieldType*& type) {
  void* at = f.address(c);
  type = &f.type;
  for (const auto& step : steps) {
    if (step.field) {
      at = step.field->locate(at);
      type = &step.field->type;
    } else {
      at = type->listAt(at, step.index);
      type = type->element.get();
    }
  }
  return at;
}

// Words the thing a reference actually hit, for the "got ..." half of a type mismatch message.
std::string described(const Handled& h) {
  if (auto* o = dynamic_cast<const SceneObject*>(&h)) return fmt::format("the object '{}'", label(*o));
  if (auto* c = dynamic_cast<const Component*>(&h))
    return fmt::format("{} on '{}'", c->type().name, label(c->object()));
  if (auto* a = dynamic_cast<const Asset*>(&h)) return fmt::format("{} '{}'", assetKind(*a), a->name);
  return "something else";
}

// Only the plain object target gets an article; other target names go into the message unchanged.
std::string wanted(const FieldType& t) {
  const std::string name = t.targetName();
  return name == "object" ? "an object" : name;
}

}  // namespace

// ---- fields ----

void SceneReader::writeField(Component& c, const FieldInfo& f, const Val& v, const std::string& path) {
  // The steps start empty because the path is relative to the field: writeValue pushes one for
  // each list element or record field it enters and pops it on the way out.
  std::vector<Step> steps;
  writeValue(&c, &f, f.type, f.address(c), steps, v, path);
}

// Does both passes for one field. writeValue queues references in `pending_`, so the entries added
// from `first` onwards belong to this call and are resolved at once. Entries queued earlier are
// left alone, and a write that fails as a whole resolves nothing.
void SceneReader::readField(Component& c, const FieldInfo& f, const Val& v) {
  const size_t first = pending_.size();
  if (!attempt([&] { writeField(c, f, v, f.name); })) return;
  for (size_t i = first; i < pending_.size(); ++i) attempt([&] { resolve(pending_[i]); });
}

// Cancels queued references that a newer value replaces, looking only at entries from
// `overrideFrom_` onwards. An entry matches when it has the same component and field and its steps
// begin with `steps`: writing element 1 cancels whatever is queued at or below element 1 but not
// element 2, and empty steps cancel the whole field. Entries are flagged and not erased, because
// `replayOf` holds indexes into `pending_` that erasing would shift.
void SceneReader::cancelCopies(const Component& c, const FieldInfo& f, const std::vector<Step>& steps) {
  if (overrideFrom_ == kNone) return;
  for (size_t i = overrideFrom_; i < pending_.size(); ++i) {
    Pending& p = pending_[i];
    if (p.component == &c && p.field == &f && p.steps.size() >= steps.size() &&
        std::equal(steps.begin(), steps.end(), p.steps.begin()))
      p.cancelled = true;
  }
}

// Writes plain values straight away and leaves references for later. `at` must be the address of a
// value of the kind `t` describes, since the casts below are unchecked. `c` and `f` are both null
// when an asset's field is being read. `steps` says how `at` was reached from the field, so that a
// queued reference can find it again.
void SceneReader::writeValue(Component* c, const FieldInfo* f, const FieldType& t, void* at, std::vector<Step>& steps,
                             const Val& v, const std::string& path) {
  switch (t.kind) {
    case FieldKind::Bool:
      *static_cast<bool*>(at) = readBool(v, path);
      break;
    case FieldKind::Int:
      *static_cast<int*>(at) = readInt(v, path, t.range);
      break;
    case FieldKind::Float:
      *static_cast<float*>(at) = readFloat(v, path, t.range);
      break;
    case FieldKind::String:
      *static_cast<std::string*>(at) = readText(v, path);
      break;
    case FieldKind::Name:
      *static_cast<Name*>(at) = Name(readText(v, path));
      break;
    case FieldKind::Vec2:
      *static_cast<Vec2*>(at) = readVec2(v, path, t.range);
      break;
    case FieldKind::Vec3:
      *static_cast<Vec3*>(at) = readVec3(v, path, t.range);
      break;
    case FieldKind::Color:
      *static_cast<Color*>(at) = readColor(v, path, t.range);
      break;
    case FieldKind::Quat:
      *static_cast<Quat*>(at) = quatFromEuler(readVec3(v, path));  // Euler degrees, as the editor shows them
      break;
    case FieldKind::Enum: {
      const std::string name = readText(v, path);
      const int* value = t.enumeration->valueOf(name);
      // An unknown name fails with the full list of accepted ones; fail does not return, so
      // `value` can be dereferenced below.
      if (!value) {
        std::string names;
        for (const auto& [n, unused] : t.enumeration->values) names += (names.empty() ? "" : ", ") + n;
        fail(v.mark, path, fmt::format("'{}' is not one of {}", name, names));
      }
      t.enumSet(at, *value);
      break;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef:
    case FieldKind::Binding:
      // This comes before the null test on purpose: a field overridden with null must also drop a
      // reference queued for it earlier, or that one would fill the field again when it is
      // resolved.
      if (c) cancelCopies(*c, *f, steps);
      if (v.node.isNull()) {  // null, or nothing at all: an empty reference
        if (t.kind == FieldKind::Binding)
          *static_cast<Binding*>(at) = Binding{};
        else
          t.refSet(at, HandleId{});
        break;
      }
      // With no component there is nothing for a pending entry to locate from, so assets go
      // through a link of their own, which takes a bare asset name where components take a map.
      if (!c) {
        linkAsset(t, at, v, path);
        break;
      }
      if (!v.node.isMap())
        fail(v.mark, path,
             fmt::format("expected {}, got {}",
                         t.kind == FieldKind::Binding    ? "a binding {object: path, component: Type, op: name}"
                         : t.kind == FieldKind::AssetRef ? "a reference {asset: name}"
                                                         : "a reference {object: path} or {template: name}",
                         describe(v.node)));
      // The target is looked up later, so it may be declared further down. The steps are stored as
      // they stand now, because the callers pop theirs, and the file name is stored so that a late
      // error can still be blamed on the right file.
      pending_.push_back({c, f, steps, v, path, file_});
      break;
    case FieldKind::List: {
      // The shape is checked before anything changes, so a value that is no list leaves both the
      // old elements and their queued references in place.
      expectList(v, path, "a list");
      if (c) cancelCopies(*c, *f, steps);  // a list is replaced whole
      const size_t n = v.node.size();
      t.listResize(at, n);
      for (size_t i = 0; i < n; ++i) {
        steps.push_back({i, nullptr});
        // Each element is tried on its own: a bad one is reported and the rest are still read. The
        // failure stops here, so the pop below runs and the steps stay balanced.
        attempt([&] {
          writeValue(c, f, *t.element, t.listAt(at, i), steps, element(v, i), fmt::format("{}[{}]", path, i));
        });
        steps.pop_back();
      }
      break;
    }
    case FieldKind::Record:
      // A record is a map of its own fields; the ones not given keep their values.
      for (const Entry& e : entriesOf(v, path, fmt::format("a {} (a map of its fields)", t.record->name))) {
        const RecordField* rf = t.record->field(e.key);
        if (!rf) {
          record(e.keyMark, join(path, e.key), noField(*t.record, e.key));
          continue;
        }
        // The index is a filler; a step with a field set is taken as a record step, and locate
        // ignores its index.
        steps.push_back({0, rf});
        attempt([&] { writeValue(c, f, rf->type, rf->locate(at), steps, e.value, join(path, e.key)); });
        steps.pop_back();
      }
      break;
  }
}

// ---- references ----

void SceneReader::resolve(const Pending& p) {
  const FieldType* type = nullptr;
  // The address is worked out afresh from the steps and not kept from the first pass, as a list
  // resized in between may have moved its elements.
  void* at = locate(*p.component, *p.field, p.steps, type);
  if (type->kind == FieldKind::Binding) {
    *static_cast<Binding*>(at) = binding(p.value, p.path);
    return;
  }
  // Passing false refuses the keys `op` and `arg`, which belong to bindings alone.
  const RefKeys keys = refKeys(p.value, p.path, false);
  type->refSet(at, target(p.value, keys, p.path, type, false).handleId());
}

// Gives a cloned field the value its original got, with handles that point inside the template
// turned to the clone's counterparts. It reads the original's field and not its YAML, so the
// original must have been resolved first.
void SceneReader::replay(const Pending& p) {
  const Pending& original = pending_[p.replayOf];
  const CloneMap& pairs = cloneMaps_[p.cloneMap];
  auto mapped = [&](HandleId id) {
    auto it = pairs.find(handleKey(id));
    return it == pairs.end() ? id : it->second;  // outside the template: the same target
  };
  const FieldType* type = nullptr;
  const void* from = locate(*original.component, *original.field, original.steps, type);
  void* to = locate(*p.component, *p.field, p.steps, type);
  if (type->kind == FieldKind::Binding) {
    Binding b = *static_cast<const Binding*>(from);
    b.target = Ref<Component>::fromId(mapped(b.target.id()));
    // A reference argument may point into the template as well, so it is mapped like the target.
    // For a number or a text get_if gives null and the copied argument stays.
    if (auto* id = std::get_if<HandleId>(&b.arg)) *id = mapped(*id);
    *static_cast<Binding*>(to) = b;
  } else {
    type->refSet(to, mapped(type->refGet(from)));
  }
}

// Sorts the entries of a reference or binding into one slot per key, without checking which keys
// go together; that is left to target and binding. The entries are kept whole so that later errors
// can point at the key or the value.
SceneReader::RefKeys SceneReader::refKeys(const Val& v, const std::string& path, bool binding) {
  RefKeys k;
  for (const Entry& e :
       entriesOf(v, path, binding ? "a binding {object: path, component: Type, op: name}" : "a reference")) {
    // The order of the tests matters: the keys both forms share come first, then a plain reference
    // stops at null before `op` and `arg` are considered.
    std::optional<Entry>* slot = e.key == "object"      ? &k.object
                                 : e.key == "template"  ? &k.templ
                                 : e.key == "path"      ? &k.path
                                 : e.key == "component" ? &k.component
                                 : e.key == "asset"     ? &k.asset
                                 : !binding             ? nullptr
                                 : e.key == "op"        ? &k.op
                                 : e.key == "arg"       ? &k.arg
                                                        : nullptr;
    if (!slot)
      fail(e.keyMark, path,
           binding
               ? fmt::format("unknown key '{}' (a binding has object or template and path, component, op and arg)",
                             e.key)
               : fmt::format("unknown key '{}' (a reference has object, template, path, component or asset)", e.key));
    *slot = e;
  }
  return k;
}

Handled& SceneReader::target(const Val& v, const RefKeys& k, const std::string& path, const FieldType* field,
                             bool needComponent) {
  // Exactly one of the three may be given, as each names a different starting point for the
  // lookup.
  const int named = (k.object ? 1 : 0) + (k.templ ? 1 : 0) + (k.asset ? 1 : 0);
  if (named == 0)
    fail(v.mark, path,
         "a reference names an object, a template or an asset: {object: path}, {template: name} or {asset: name}");
  if (named > 1) fail(v.mark, path, "a reference names one of object, template and asset, not several");
  if (k.path && !k.templ)
    fail(k.path->keyMark, path,
         "'path' goes with 'template'; for an object in the world, give its whole path in 'object'");

  Handled* h = nullptr;
  if (k.asset) {
    if (k.component) fail(k.component->keyMark, path, "an asset has no components");
    const std::string name = readAssetName(k.asset->value, path);
    h = scene_.findAsset(name);
    if (!h) fail(k.asset->value.mark, path, fmt::format("no asset named '{}'", name));
  } else {
    SceneObject* o = nullptr;
    if (k.object) {
      // A null start makes follow begin at the scene's root objects, while a template's `path`
      // below begins at the children of the template.
      o = &follow(nullptr, k.object->value, path, "");
    } else {
      const std::string name = readName(k.templ->value, path);
      o = scene_.findTemplate(name);
      if (!o) fail(k.templ->value.mark, path, fmt::format("no template named '{}'", name));
      if (k.path) o = &follow(o, k.path->value, path, fmt::format("template '{}'", name));
    }
    // For an object or a template, a component named in the file comes first. Without one, a field
    // that wants a component takes the first on the object that it accepts, and otherwise the
    // object itself is the target.
    if (k.component) {
      h = &componentNamed(*o, k.component->value, path);
    } else if (needComponent) {
      fail(v.mark, path, "say which component: add component: Type");
    } else if (field && field->kind == FieldKind::ComponentRef) {
      for (const auto& c : o->components())
        if (field->accepts(*c)) {
          h = c.get();
          break;
        }
      if (!h) fail(v.mark, path, fmt::format("no {} on '{}'", wanted(*field), label(*o)));
    } else {
      h = o;
    }
  }
  // A component named explicitly is checked here too, so it can exist on the object and still be
  // refused by the field. Without a field there is no type to hold it to.
  if (field && !field->accepts(*h))
    fail(v.mark, path, fmt::format("expected a reference to {}, got {}", wanted(*field), described(*h)));
  return *h;
}

// Walks a path such as "World/Gate/Lever" one name at a time, from the children of `from`, or from
// the scene's roots when it is null. Each name must match exactly one object on its level. `in`
// only adds where the search took place to the message.
SceneObject& SceneReader::follow(const SceneObject* from, const Val& v, const std::string& path,
                                 const std::string& in) {
  const std::string text = readText(v, path);
  const std::string where = in.empty() ? "" : " in " + in;
  const SceneObject* at = from;
  size_t begin = 0;
  while (true) {
    const size_t slash = text.find('/', begin);
    const std::string part = text.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
    // Catches an empty text as well as a leading, trailing or doubled slash. After a trailing
    // slash `begin` equals the length of the text, for which substr gives an empty string.
    if (part.empty()) fail(v.mark, path, fmt::format("'{}' is not a path: it has an empty name", text));
    const SceneObject* next = nullptr;
    int matches = 0;
    std::vector<std::string_view> names;  // for the hint when none matches
    const size_t n = at ? at->childCount() : scene_.rootCount();
    for (size_t i = 0; i < n; ++i) {
      const SceneObject& candidate = at ? at->child(i) : scene_.root(i);
      names.push_back(candidate.name);
      if (candidate.name != part) continue;
      // Counting goes on after the first match, so that two siblings of the same name are reported
      // as ambiguous and not settled by their order.
      if (++matches == 1) next = &candidate;
    }
    if (matches == 0) {
      // The hint is the whole path with the name that went wrong corrected.
      const std::optional<std::string> near = nearestName(part, names);
      // For "World/Gaet/Lever" with a child "Gate", `begin` is 6 and the slash is at 10, so the
      // hint joins "World/", "Gate" and "/Lever".
      const std::string rest = slash == std::string::npos ? "" : text.substr(slash);
      const std::string hint =
          near ? fmt::format(" (did you mean '{}{}{}'?)", text.substr(0, begin), *near, rest) : std::string();
      fail(v.mark, path, fmt::format("no object at path '{}'{}{}", text, where, hint));
    }
    if (matches > 1)
      fail(v.mark, path,
           at ? fmt::format("path '{}' is ambiguous: '{}' has {} children named '{}'", text, label(*at), matches, part)
              : fmt::format("path '{}' is ambiguous: {} root objects are named '{}'", text, matches, part));
    at = next;
    if (slash == std::string::npos) break;
    begin = slash + 1;
  }
  // `at` is not null here even if `from` was: the loop runs at least once and is left only after a
  // match.
  return const_cast<SceneObject&>(*at);
}

Component& SceneReader::componentNamed(SceneObject& o, const Val& v, const std::string& path) {
  const std::string name = readText(v, path);
  // A type that is not registered and a known type the object lacks get different messages, so a
  // typing slip is not mistaken for a missing component.
  const TypeInfo* type = types().find(name);
  if (!type) fail(v.mark, path, unknownType(name));
  // The first component of that type or of one made from it, as getComponent finds it.
  for (const auto& c : o.components())
    if (c->type().isA(*type)) return *c;
  fail(v.mark, path, fmt::format("no {} on '{}'", name, label(o)));
}

Binding SceneReader::binding(const Val& v, const std::string& path) {
  const RefKeys k = refKeys(v, path, true);
  if (!k.op) fail(v.mark, path, "a binding needs an op: the operation it calls");
  const Entry op = *k.op;
  // A missing argument becomes a default Entry, whose empty key is what the test below recognises.
  const Entry arg = k.arg.value_or(Entry{});
  auto& c = static_cast<Component&>(target(v, k, path, nullptr, true));
  const std::string opName = readName(op.value, path);
  const OpInfo* info = c.type().op(Name(opName));
  if (!info) fail(op.value.mark, path, fmt::format("{} has no operation '{}'", c.type().name, opName));

  Binding b{&c, info->name, {}};
  // Returning before the switch means that an operation which takes an argument can be bound
  // without one, and that a null argument is accepted even where the operation takes none.
  if (arg.key.empty() || arg.value.node.isNull()) return b;  // none: the event may supply it
  const yaml::Node& a = arg.value.node;
  switch (info->arg) {
    case ArgKind::None:
      // fail does not return, so this case does not run on into the next.
      fail(arg.keyMark, path, fmt::format("operation '{}' takes no argument", opName));
    case ArgKind::Number: {
      double n = 0;
      if (yaml::toNumber(a, n) != yaml::NumberFault::None)
        fail(arg.value.mark, path, fmt::format("operation '{}' takes a number, got {}", opName, describe(a)));
      b.arg = n;
      break;
    }
    case ArgKind::Text:
      // Any scalar will do, so a number written without quotes is taken as its text.
      if (!a.isScalar())
        fail(arg.value.mark, path, fmt::format("operation '{}' takes a text, got {}", opName, describe(a)));
      b.arg = a.text();
      break;
    case ArgKind::Reference: {
      if (!a.isMap())
        fail(arg.value.mark, path,
             fmt::format("operation '{}' takes a reference like {{object: path}}, got {}", opName, describe(a)));
      // The argument is a plain reference, so `op` and `arg` are refused inside it. No field type
      // is passed to target, so it may be an object, a component or an asset.
      const RefKeys argKeys = refKeys(arg.value, path, false);
      b.arg = target(arg.value, argKeys, path, nullptr, false).handleId();
      break;
    }
  }
  return b;
}

}  // namespace engine::scenefile
