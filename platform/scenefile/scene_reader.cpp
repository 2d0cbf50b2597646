/*
 * Builds a parsed document into a loading scene in two passes: first templates, objects and
 * components, then the references between them. References met on the way are queued in pending_,
 * which read() works through once the tree is finished. Placing a template copies its objects and
 * also its queued entries, with a clone map leading from the template's handles to the copy's.
 * Checks throw, and attempt() around each step records the error and moves on, so one bad entry
 * does not stop its siblings. file_ must name the file whose values are being read, because errors
 * are blamed on it.
 */
#include "platform/scenefile/scene_reader.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/nearest_name.h"

namespace engine::scenefile {

namespace {

// Right after cloning, the copy has the template's shape: same children and components, in
// the same order. Walking both side by side pairs every handle with its copy.
void pairClone(const SceneObject& original, const SceneObject& copy, std::map<uint64_t, HandleId>& pairs) {
  // Components are matched by index alone, so this must run before anything is added to the copy;
  // a shifted index would pair a handle with the wrong object without any error.
  pairs[handleKey(original.handleId())] = copy.handleId();
  for (size_t i = 0; i < original.components().size(); ++i)
    pairs[handleKey(original.components()[i]->handleId())] = copy.components()[i]->handleId();
  for (size_t i = 0; i < original.childCount(); ++i) pairClone(original.child(i), copy.child(i), pairs);
}

// Counts the object itself and everything below it: a lone object gives 1, a root with two
// childless children gives 3.
size_t subtreeSize(const SceneObject& o) {
  size_t n = 1;
  for (size_t i = 0; i < o.childCount(); ++i) n += subtreeSize(o.child(i));
  return n;
}

// The scene reader keeps its name lists as texts.
std::string didYouMean(std::string_view word, const std::vector<std::string>& names) {
  // The views borrow the strings in `names`, which outlive the call.
  return engine::didYouMean(word, std::vector<std::string_view>(names.begin(), names.end()));
}

}  // namespace

std::string hintOr(std::string_view word, const std::vector<std::string>& names, std::string_view otherwise) {
  const std::string hint = didYouMean(word, names);
  return hint.empty() ? std::string(otherwise) : hint;
}

std::string unknownType(std::string_view name) {
  std::vector<std::string> names;
  for (const auto& t : types().all()) names.push_back(t->name);
  return fmt::format("unknown component type '{}'{}", name, didYouMean(name, names));
}

std::string noField(const TypeInfo& type, std::string_view field) {
  std::vector<std::string> names;
  for (const FieldInfo& f : type.fields) names.push_back(f.name);
  return fmt::format("{} has no field '{}'{}", type.name, field, didYouMean(field, names));
}

std::string noField(const RecordInfo& record, std::string_view field, std::vector<std::string> names) {
  for (const RecordField& f : record.fields) names.push_back(f.name);
  return fmt::format("{} has no field '{}'{}", record.name, field, didYouMean(field, names));
}

std::string label(const SceneObject& o) { return (o.isTemplate() ? "template:" : "") + o.path(); }

// ---- sections ----

void SceneReader::read(const yaml::Node& document) {
  std::error_code ec;
  // The error_code overload is used because a filesystem_error is not a SceneError and attempt()
  // would let it through. A scene read from text may have no file on disk, which weakly_canonical
  // accepts.
  fileStack_.push_back({std::filesystem::weakly_canonical(file_, ec), file_});
  std::vector<Entry> sections;
  if (!attempt([&] {
        sections = entriesOf({document, document.mark()}, "",
                             "a map of sections (settings, assets, templateFiles, templates, objects)");
      }))
    return;
  // An unknown section is recorded rather than thrown, so the known sections are still read.
  static const std::vector<std::string> kSections = {"settings", "assets", "templateFiles", "templates", "objects"};
  for (const Entry& e : sections)
    if (std::find(kSections.begin(), kSections.end(), e.key) == kSections.end())
      record(e.keyMark, e.key,
             "unknown section" + hintOr(e.key, kSections,
                                        " (a scene file has settings, assets, templateFiles, templates and objects)"));

  // Whatever order the file gives them in, each section only needs the ones before it here.
  if (const Entry* e = findEntry(sections, "settings")) attempt([&] { readSettings(e->value); });
  if (const Entry* e = findEntry(sections, "assets")) attempt([&] { readAssets(e->value); });
  if (const Entry* e = findEntry(sections, "templateFiles")) attempt([&] { readTemplateFiles(e->value); });
  // Runs even when the scene has no assets section, since template files can declare assets too,
  // and before the scene's own templates and objects are read.
  finishAssets();
  if (const Entry* e = findEntry(sections, "templates")) attempt([&] { readTemplates(e->value); });
  if (const Entry* e = findEntry(sections, "objects")) attempt([&] { readObjects(e->value); });

  // The tree is whole: references may now point anywhere, ahead or behind. Pending entries
  // run in the order they were made, so a template's references are resolved before its
  // instances copy them, and overrides come after the copies they replace.
  const std::string scene = file_;
  // The loop holds iterators into pending_, so nothing it calls may add entries. Cancelled entries
  // are copies that an override has replaced; running one would write the template's value over
  // the override's.
  for (const Pending& p : pending_) {
    if (p.cancelled) continue;
    // The value may come from a template file, and an error in it has to name that file and not
    // the scene.
    file_ = p.file;
    attempt([&] { p.replayOf == kNone ? resolve(p) : replay(p); });
  }
  file_ = scene;
}

void SceneReader::readSettings(const Val& v) {
  SceneSettings& s = scene_.settings;
  // Each setting has its own attempt, and a value is assigned only after it has been read and
  // checked, so a bad one leaves the setting as it was.
  for (const Entry& e : entriesOf(v, "settings", "a map of settings")) {
    const std::string path = join("settings", e.key);
    attempt([&] {
      if (e.key == "fixedStep") {
        const float step = readFloat(e.value, path);
        if (step <= 0) fail(e.value.mark, path, "the fixed step must be more than 0 seconds");
        s.fixedStep = step;
      } else if (e.key == "queriesHitTriggers") {
        s.queriesHitTriggers = readBool(e.value, path);
      } else if (e.key == "gravity") {
        s.gravity = readVec3(e.value, path);
      } else if (e.key == "navMesh") {
        readNavMeshSettings(e.value, path, s.navMesh);
      } else if (e.key == "ads") {
        readAdUnitSettings(e.value, path, s.ads);
      } else {
        fail(e.keyMark, path,
             "unknown setting" + hintOr(e.key, {"fixedStep", "queriesHitTriggers", "gravity", "navMesh", "ads"},
                                        " (the settings are fixedStep, queriesHitTriggers, gravity, navMesh and ads)"));
      }
    });
  }
}

void SceneReader::readNavMeshSettings(const Val& v, const std::string& path, NavMeshSettings& out) {
  // Ties a key to the member it fills and says whether 0 is accepted: `agentRadius: 0` passes,
  // while `agentHeight: 0` fails with "must be more than 0".
  struct Key {
    const char* name;
    float NavMeshSettings::*member;
    bool zeroAllowed;
  };
  static const Key kKeys[] = {{"agentRadius", &NavMeshSettings::agentRadius, true},
                              {"agentHeight", &NavMeshSettings::agentHeight, false},
                              {"agentClimb", &NavMeshSettings::agentClimb, true},
                              {"agentSlope", &NavMeshSettings::agentSlope, true},
                              {"cellSize", &NavMeshSettings::cellSize, false},
                              {"cellHeight", &NavMeshSettings::cellHeight, false}};
  for (const Entry& e : entriesOf(v, path, "a map of navigation mesh settings")) {
    const std::string at = join(path, e.key);
    attempt([&] {
      const auto key = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const Key& k) { return e.key == k.name; });
      if (key == std::end(kKeys)) {
        std::vector<std::string> names;
        for (const Key& k : kKeys) names.push_back(k.name);
        fail(e.keyMark, at,
             "unknown navigation mesh setting" +
                 hintOr(e.key, names,
                        " (they are agentRadius, agentHeight, agentClimb, agentSlope, cellSize and cellHeight)"));
      }
      const float value = readFloat(e.value, at);
      if (value < 0 || (!key->zeroAllowed && value == 0))
        fail(e.value.mark, at, key->zeroAllowed ? "must be 0 or more" : "must be more than 0");
      // Only the slope has an upper bound: 89.5 is accepted, 90 is not.
      if (key->member == &NavMeshSettings::agentSlope && value >= 90)
        fail(e.value.mark, at, "the slope must be less than 90 degrees");
      // Reads as out.*(key->member), and is reached only when every check has passed.
      out.*key->member = value;
    });
  }
}

void SceneReader::readAdUnitSettings(const Val& v, const std::string& path, AdUnitSettings& out) {
  for (const Entry& e : entriesOf(v, path, "a map of ad units (interstitial, rewarded)")) {
    const std::string at = join(path, e.key);
    attempt([&] {
      if (e.key == "interstitial")
        out.interstitial = readText(e.value, at);
      else if (e.key == "rewarded")
        out.rewarded = readText(e.value, at);
      else
        fail(e.keyMark, at, "unknown ad unit (they are interstitial and rewarded)");
    });
  }
}

void SceneReader::readTemplates(const Val& v) {
  expectList(v, "templates", "a list of templates");
  for (size_t i = 0; i < v.node.size(); ++i) {
    // Everything queued while this template is built lies in one unbroken run of pending_, kept as
    // a half-open range. With 3 entries waiting and 2 added, the range is {3, 5} and each instance
    // copies entries 3 and 4. Entries from instances nested in the template fall in the range as
    // well.
    const size_t first = pending_.size();
    SceneObject* root = nullptr;
    attempt([&] { root = buildObject(element(v, i), nullptr, Where::TemplateRoot, fmt::format("templates[{}]", i)); });
    // root stays null when the template failed before it was created. A template with a bad field
    // or component is still returned, so it gets its range and can be placed.
    if (root) templatePending_[root] = {first, pending_.size()};
  }
}

void SceneReader::readObjects(const Val& v) {
  expectList(v, "objects", "a list of objects");
  for (size_t i = 0; i < v.node.size(); ++i)
    attempt([&] { buildObject(element(v, i), nullptr, Where::World, fmt::format("objects[{}]", i)); });
}

void SceneReader::declareOnce(std::map<std::string, Declared>& declared, std::string_view what, const std::string& name,
                              const Val& at, const std::string& path) {
  // try_emplace leaves an existing entry alone, so a third declaration is also reported against
  // the first. Marks count lines from 0 and messages from 1, hence the + 1.
  const auto [it, added] = declared.try_emplace(name, Declared{file_, at.mark.line + 1});
  if (added) return;
  const Declared& first = it->second;
  fail(at.mark, path,
       first.file == file_
           ? fmt::format("{} named '{}' is already declared on line {}", what, name, first.line)
           : fmt::format("{} named '{}' is already declared in {} on line {}", what, name, first.file, first.line));
}

// ---- objects ----

void SceneReader::willCreate(size_t count, const Val& at, const std::string& path) {
  // objectsCreated_ never passes the limit, so the subtraction cannot wrap. With 99,990 objects
  // counted, 10 more are accepted and 11 are refused; a refusal leaves the count unchanged. Call
  // this before creating the objects, so that an oversized instance is never copied at all.
  if (count > kMaxObjectsPerScene - objectsCreated_)
    fail(at.mark, path,
         fmt::format("the scene would create more than {} objects (instances of templates included)",
                     kMaxObjectsPerScene));
  objectsCreated_ += count;
}

// Throws while there is no object yet: a missing name, the object limit, a repeated template name
// or a failed instance. Once the object exists, errors in its entries are only recorded and the
// object is returned, so it never returns null. `slot` (such as objects[2]) names the place in
// messages until the object has a path of its own.
SceneObject* SceneReader::buildObject(const Val& v, SceneObject* parent, Where where, const std::string& slot) {
  const std::vector<Entry> entries = entriesOf(v, slot, "an object (a map with a name)");
  if (const Entry* instance = findEntry(entries, "instance")) {
    // Inside a template an instance is part of it: its copy is template state, and the template's
    // own instances copy it again, references and all (each replay maps the one before it).
    if (where == Where::TemplateRoot)
      fail(instance->keyMark, slot, "a template cannot be an instance itself; place the instance under it");
    return buildInstance(entries, *instance, parent, slot);
  }
  const Entry* nameEntry = findEntry(entries, "name");
  if (!nameEntry) fail(v.mark, slot, "an object needs a name");
  std::string name = readName(nameEntry->value, join(slot, "name"));
  willCreate(1, v, slot);
  SceneObject* o = nullptr;
  if (where == Where::TemplateRoot) {
    // Must come before createTemplate, so a repeated name throws before a second template exists,
    // and before the name is moved away.
    declareOnce(templatesDeclared_, "a template", name, nameEntry->value, slot);
    o = &scene_.createTemplate(std::move(name));
  } else {
    o = &scene_.createObject(std::move(name), parent);
  }
  // Taken after creation because the label includes the names of the parents.
  const std::string path = label(*o);
  // Entries and list elements are handled in file order, which is therefore the order in which
  // components and children are added.
  for (const Entry& e : entries) {
    if (e.key == "name") continue;
    attempt([&] {
      if (readProperty(*o, e, path)) return;
      if (e.key == "components") {
        const std::string at = join(path, "components");
        expectList(e.value, at, "a list of components");
        for (size_t i = 0; i < e.value.node.size(); ++i)
          attempt([&] { buildComponent(*o, element(e.value, i), fmt::format("{}[{}]", at, i)); });
      } else if (e.key == "children") {
        // Only the top object may be a TemplateRoot. Its descendants become InTemplate, so they
        // are created under their parent and may be instances.
        readChildren(*o, e, path, where == Where::World ? Where::World : Where::InTemplate);
      } else {
        fail(e.keyMark, join(path, e.key),
             "unknown key (an object has name, tag, layer, active, position, rotation, scale, components and "
             "children)");
      }
    });
  }
  return o;
}

SceneObject* SceneReader::buildInstance(const std::vector<Entry>& entries, const Entry& instance, SceneObject* parent,
                                        const std::string& slot) {
  // The template must already exist: one that places a template declared further down fails here.
  // For this reason two templates cannot contain each other.
  const std::string templateName = readName(instance.value, join(slot, "instance"));
  const SceneObject* original = scene_.findTemplate(templateName);
  if (!original) fail(instance.value.mark, slot, fmt::format("no template named '{}'", templateName));
  // A template can be found by name from the moment it is created, so while Zombie is being built,
  // a child with `instance: Zombie` would copy its own unfinished tree. Walking up from the parent
  // catches this at any depth; with no parent there is nothing to check.
  for (const SceneObject* up = parent; up; up = up->parent())
    if (up == original)
      fail(instance.value.mark, slot,
           fmt::format("template '{}' cannot hold an instance of itself", templateName));
  std::string name = templateName;
  if (const Entry* n = findEntry(entries, "name")) name = readName(n->value, join(slot, "name"));

  // Counts the whole copy at once, including instances already placed inside the template: a
  // template of 40 objects placed 3 times adds 120.
  willCreate(subtreeSize(*original), instance.value, slot);
  // Loading keeps the copy asleep like everything else until the scene is finished.
  SceneObject& o = scene_.instantiate(*original, parent);  // its local pose, relative to `parent`
  o.name = std::move(name);

  // The template's references are not resolved yet; queue copies of them for this instance.
  CloneMap pairs;
  // Has to happen before the entries below add children to the copy, while both trees still have
  // the same shape.
  pairClone(*original, o, pairs);
  cloneMaps_.push_back(std::move(pairs));
  // This instance's entries start here. Its overrides look for copies to replace from this index
  // on, so the template's own entries, which lie earlier, stay intact for other instances.
  const size_t firstPending = pending_.size();
  if (auto range = templatePending_.find(original); range != templatePending_.end()) {
    // Walks by index because the loop appends to the vector it reads; the end of the range was
    // fixed when the template was finished. For a template range {3, 5} and firstPending 7, the
    // copies land at 7 and 8 and replay 3 and 4.
    for (size_t i = range->second.first; i < range->second.second; ++i) {
      // Copied by value, since push_back may move the vector's storage. The cancelled flag comes
      // along, so an override made inside a template also holds in that template's instances.
      Pending copy = pending_[i];
      copy.component =
          static_cast<Component*>(handles().resolve(cloneMaps_.back().at(handleKey(copy.component->handleId()))));
      // Names the template's entry even if that is a replay itself. Entry i has a lower index than
      // the copy, so it has run by the time the copy needs its result.
      copy.replayOf = i;
      // An index and not a pointer, because cloneMaps_ grows with each instance and may move its
      // maps.
      copy.cloneMap = cloneMaps_.size() - 1;
      pending_.push_back(std::move(copy));
    }
  }

  const std::string path = label(o);
  // File order matters here: an override's path can lead to objects added under `children` only if
  // that key comes before `overrides`.
  for (const Entry& e : entries) {
    if (e.key == "instance" || e.key == "name") continue;
    attempt([&] {
      if (readProperty(o, e, path)) return;
      if (e.key == "overrides") {
        const std::string at = join(path, "overrides");
        expectList(e.value, at, "a list of overrides");
        for (size_t i = 0; i < e.value.node.size(); ++i)
          attempt([&] { applyOverride(o, element(e.value, i), fmt::format("{}[{}]", at, i), firstPending); });
      } else if (e.key == "children") {
        // These objects belong to the instance and not to its template, so they are not in the
        // clone map and their references are queued as ordinary entries.
        readChildren(o, e, path, Where::World);
      } else {
        fail(e.keyMark, join(path, e.key),
             "unknown key (a template instance has instance, name, tag, layer, active, position, rotation, scale, "
             "overrides and children)");
      }
    });
  }
  return &o;
}

// Shared by objects, instances and overrides. False means the key is not a property and the caller
// should try its own keys; a bad value throws instead and leaves the property unchanged, so
// callers wrap it in attempt().
bool SceneReader::readProperty(SceneObject& o, const Entry& e, const std::string& path) {
  const std::string at = join(path, e.key);
  if (e.key == "tag") {
    o.tag = readText(e.value, at);
  } else if (e.key == "layer") {
    // Checked in a local first, so an out-of-range number never reaches the object.
    const int layer = readInt(e.value, at);
    if (layer < 0 || layer > 31) fail(e.value.mark, at, "a layer is a number from 0 to 31");
    o.layer = layer;
  } else if (e.key == "active") {
    o.setActive(readBool(e.value, at));
  } else if (e.key == "position") {
    o.transform().localPosition = readVec3(e.value, at);
  } else if (e.key == "rotation") {
    o.transform().localRotation = quatFromEuler(readVec3(e.value, at));
  } else if (e.key == "scale") {
    // One number scales evenly.
    o.transform().localScale = e.value.node.isScalar() ? Vec3(readFloat(e.value, at)) : readVec3(e.value, at);
  } else {
    return false;
  }
  return true;
}

// Each child has its own attempt: if the second of three has no name, the first and third are
// still built.
void SceneReader::readChildren(SceneObject& o, const Entry& e, const std::string& path, Where where) {
  const std::string at = join(path, "children");
  expectList(e.value, at, "a list of objects");
  for (size_t i = 0; i < e.value.node.size(); ++i)
    attempt([&] { buildObject(element(e.value, i), &o, where, fmt::format("{}[{}]", at, i)); });
}

void SceneReader::buildComponent(SceneObject& o, const Val& v, const std::string& slot) {
  const std::vector<Entry> entries = entriesOf(v, slot, "a component (a map with a type and its fields)");
  const Entry* typeEntry = findEntry(entries, "type");
  if (!typeEntry) fail(v.mark, slot, "a component needs a type");
  const std::string typeName = readText(typeEntry->value, slot);
  const TypeInfo* type = types().find(typeName);
  if (!type) fail(typeEntry->value.mark, slot, unknownType(typeName));
  // A type without a create function can be looked up but not added. All checks on the type come
  // before addComponent, so a bad type adds nothing to the object.
  if (!type->create)
    fail(typeEntry->value.mark, slot, fmt::format("'{}' is abstract; name a type made from it", typeName));
  // Added before its fields are read, so the component stays in place when a field is bad, and
  // references to it do not fail as a consequence.
  Component& c = o.addComponent(*type);
  const std::string path = join(label(o), type->name);
  // Never throws a SceneError: a failed write is caught, and an unknown field is recorded. A throw
  // would end the loop over `fields:` and hide errors in the fields after it.
  auto writeNamed = [&](const Entry& e) {
    const std::string at = join(path, e.key);
    if (const FieldInfo* f = type->field(e.key))
      attempt([&] { writeField(c, *f, e.value, at); });
    else
      record(e.keyMark, at, noField(*type, e.key));
  };
  for (const Entry& e : entries) {
    if (e.key == "type") continue;
    if (e.key == "enabled") {
      attempt([&] { c.setEnabled(readBool(e.value, join(path, e.key))); });
    } else if (e.key == "fields") {
      // Fields under `fields:` may have the names the entry itself uses (type, enabled).
      attempt([&] {
        for (const Entry& f : entriesOf(e.value, join(path, "fields"), "a map of fields")) writeNamed(f);
      });
    } else {
      writeNamed(e);
    }
  }
}

void SceneReader::applyOverride(SceneObject& instance, const Val& v, const std::string& slot, size_t firstPending) {
  const std::vector<Entry> entries = entriesOf(v, slot, "an override (a map with path, component and fields)");
  // Without a path the override applies to the instance's own root; with one, names are followed
  // from the root's children.
  SceneObject* o = &instance;
  if (const Entry* p = findEntry(entries, "path"))
    o = &follow(&instance, p->value, join(slot, "path"), fmt::format("'{}'", label(instance)));
  const std::string path = label(*o);
  const Entry* component = findEntry(entries, "component");
  const Entry* fields = findEntry(entries, "fields");
  // Properties and children are applied before the checks on component and fields, so they take
  // effect even if those checks fail.
  for (const Entry& e : entries) {
    if (e.key == "path" || e.key == "component" || e.key == "fields") continue;
    attempt([&] {
      if (readProperty(*o, e, path)) return;
      // More objects below one of the copy's own, after its children from the template.
      if (e.key == "children")
        readChildren(*o, e, path, Where::World);
      else
        fail(e.keyMark, join(slot, e.key),
             "unknown key (an override has path, component, fields, children, tag, layer, active, position, "
             "rotation and scale)");
    });
  }
  // An override that only sets properties or adds children is complete without a component. With
  // just one of component and fields, the error is blamed on the key that is there.
  if (!component && !fields) return;
  if (!component) fail(fields->keyMark, slot, "fields need a component: say whose they are with component: Type");
  if (!fields) fail(component->keyMark, slot, "a component override gives the fields it changes under fields:");
  Component& c = componentNamed(*o, component->value, join(slot, "component"));
  const std::string componentPath = join(path, c.type().name);
  for (const Entry& e : entriesOf(fields->value, componentPath, "a map of fields")) {
    const std::string at = join(componentPath, e.key);
    // Looked up in the type of the component found, and recorded when missing so the remaining
    // fields are still applied.
    const FieldInfo* f = c.type().field(e.key);
    if (!f) {
      record(e.keyMark, at, noField(c.type(), e.key));
      continue;
    }
    // What the override writes replaces the template's value there, references included.
    overrideFrom_ = firstPending;
    // While overrideFrom_ is set, the write also cancels the copies queued for this place.
    // Otherwise their replay, which runs after the whole tree is read, would put the template's
    // reference back.
    attempt([&] { writeField(c, *f, e.value, at); });
    // attempt() returns even when the write throws a SceneError, so the marker is cleared before
    // another value is read. Left set, it would make later ordinary fields count as overrides.
    overrideFrom_ = kNone;
  }
}

}  // namespace engine::scenefile
