#include "platform/scenefile/scene_reader.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::scenefile {

namespace {

const Entry* find(const std::vector<Entry>& entries, std::string_view key) {
  for (const Entry& e : entries)
    if (e.key == key) return &e;
  return nullptr;
}

// Right after cloning, the copy has the template's shape: same children and components, in
// the same order. Walking both side by side pairs every handle with its copy.
void pairClone(const SceneObject& original, const SceneObject& copy, std::map<uint64_t, HandleId>& pairs) {
  pairs[handleKey(original.handleId())] = copy.handleId();
  for (size_t i = 0; i < original.components().size(); ++i)
    pairs[handleKey(original.components()[i]->handleId())] = copy.components()[i]->handleId();
  for (size_t i = 0; i < original.childCount(); ++i) pairClone(original.child(i), copy.child(i), pairs);
}

}  // namespace

std::string label(const SceneObject& o) { return (o.isTemplate() ? "template:" : "") + o.path(); }

// ---- sections ----

void SceneReader::read(const YAML::Node& document) {
  std::vector<Entry> sections;
  if (!attempt([&] {
        sections =
            entriesOf({document, document.Mark()}, "", "a map of sections (settings, assets, templates, objects)");
      }))
    return;
  for (const Entry& e : sections)
    if (e.key != "settings" && e.key != "assets" && e.key != "templates" && e.key != "objects")
      record(e.keyMark, e.key, "unknown section (a scene file has settings, assets, templates and objects)");

  // Whatever order the file gives them in, each section only needs the ones before it here.
  if (const Entry* e = find(sections, "settings")) attempt([&] { readSettings(e->value); });
  if (const Entry* e = find(sections, "assets")) attempt([&] { readAssets(e->value); });
  if (const Entry* e = find(sections, "templates")) attempt([&] { readTemplates(e->value); });
  if (const Entry* e = find(sections, "objects")) attempt([&] { readObjects(e->value); });

  // The tree is whole: references may now point anywhere, ahead or behind. Pending entries
  // run in the order they were made, so a template's references are resolved before its
  // instances copy them, and overrides come after the copies they replace.
  for (const Pending& p : pending_) {
    if (p.cancelled) continue;
    attempt([&] { p.replayOf == kNone ? resolve(p) : replay(p); });
  }
}

void SceneReader::readSettings(const Val& v) {
  SceneSettings& s = scene_.settings;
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
             "unknown setting (the settings are fixedStep, queriesHitTriggers, gravity, navMesh and ads)");
      }
    });
  }
}

void SceneReader::readNavMeshSettings(const Val& v, const std::string& path, NavMeshSettings& out) {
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
      if (key == std::end(kKeys))
        fail(e.keyMark, at,
             "unknown navigation mesh setting (they are agentRadius, agentHeight, agentClimb, agentSlope, "
             "cellSize and cellHeight)");
      const float value = readFloat(e.value, at);
      if (value < 0 || (!key->zeroAllowed && value == 0))
        fail(e.value.mark, at, key->zeroAllowed ? "must be 0 or more" : "must be more than 0");
      if (key->member == &NavMeshSettings::agentSlope && value >= 90)
        fail(e.value.mark, at, "the slope must be less than 90 degrees");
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
    const size_t first = pending_.size();
    SceneObject* root = nullptr;
    attempt([&] { root = buildObject(element(v, i), nullptr, Where::TemplateRoot, fmt::format("templates[{}]", i)); });
    if (root) templatePending_[root] = {first, pending_.size()};
  }
}

void SceneReader::readObjects(const Val& v) {
  expectList(v, "objects", "a list of objects");
  for (size_t i = 0; i < v.node.size(); ++i)
    attempt([&] { buildObject(element(v, i), nullptr, Where::World, fmt::format("objects[{}]", i)); });
}

// ---- assets ----

namespace {

template <class A>
bool isA(const Asset& a) {
  return dynamic_cast<const A*>(&a) != nullptr;
}

}  // namespace

const char* assetKind(const Asset& a) {
  if (isA<AudioClip>(a)) return "AudioClip";
  if (isA<Texture>(a)) return "Texture";
  if (isA<Material>(a)) return "Material";
  if (isA<Sprite>(a)) return "Sprite";
  if (isA<AnimatorController>(a)) return "AnimatorController";
  if (isA<OverrideController>(a)) return "OverrideController";
  return "Asset";
}

void SceneReader::readAssets(const Val& v) {
  for (const Entry& kind : entriesOf(v, "assets", "a map of asset lists")) {
    const std::string kindPath = join("assets", kind.key);
    static const std::pair<const char*, const char*> kKinds[] = {
        {"audioClips", "an audio clip"},
        {"textures", "a texture"},
        {"materials", "a material"},
        {"sprites", "a sprite"},
        {"animatorControllers", "an animator controller"},
        {"overrideControllers", "an override controller"}};
    const auto known =
        std::find_if(std::begin(kKinds), std::end(kKinds), [&](const auto& k) { return kind.key == k.first; });
    if (known == std::end(kKinds)) {
      record(kind.keyMark, kindPath,
             "unknown kind of asset (the kinds are audioClips, textures, materials, sprites, animatorControllers "
             "and overrideControllers)");
      continue;
    }
    if (!attempt([&] { expectList(kind.value, kindPath, "a list of assets"); })) continue;
    for (size_t i = 0; i < kind.value.node.size(); ++i) {
      const Val item = element(kind.value, i);
      std::vector<Entry> entries;
      std::string path = fmt::format("{}[{}]", kindPath, i);
      attempt([&] {
        auto unknown = [&](const Entry& e, const char* keys) {
          record(e.keyMark, join(path, e.key), fmt::format("unknown key ({} has {})", known->second, keys));
        };
        if (kind.key == "audioClips") {
          AudioClip* clip = declareAsset<AudioClip>(item, kindPath, entries, path);
          for (const Entry& e : entries) {
            if (e.key == "name") continue;
            if (e.key != "length") {
              unknown(e, "name and length");
              continue;
            }
            attempt([&] {
              clip->length = readFloat(e.value, join(path, e.key));
              if (clip->length < 0) fail(e.value.mark, join(path, e.key), "a length cannot be negative");
            });
          }
        } else if (kind.key == "textures") {
          Texture* texture = declareAsset<Texture>(item, kindPath, entries, path);
          for (const Entry& e : entries) {
            if (e.key == "name") continue;
            int* side = e.key == "width" ? &texture->width : e.key == "height" ? &texture->height : nullptr;
            if (!side) {
              unknown(e, "name, width and height");
              continue;
            }
            attempt([&] {
              *side = readInt(e.value, join(path, e.key));
              if (*side < 1) fail(e.value.mark, join(path, e.key), "a texture is at least 1 pixel wide and high");
            });
          }
        } else if (kind.key == "materials") {
          Material* material = declareAsset<Material>(item, kindPath, entries, path);
          for (const Entry& e : entries) {
            const std::string at = join(path, e.key);
            if (e.key == "name") continue;
            if (e.key == "color") {
              attempt([&] { material->color = readColor(e.value, at); });
            } else if (e.key == "textureOffset") {
              attempt([&] { material->textureOffset = readVec2(e.value, at); });
            } else if (e.key == "texture") {
              assetLinks_.push_back([this, material, e, at] {
                material->texture = &static_cast<Texture&>(assetNamed(e.value, at, "Texture", &isA<Texture>));
              });
            } else {
              unknown(e, "name, color, texture and textureOffset");
            }
          }
        } else if (kind.key == "sprites") {
          Sprite* sprite = declareAsset<Sprite>(item, kindPath, entries, path);
          for (const Entry& e : entries) {
            const std::string at = join(path, e.key);
            if (e.key == "name") continue;
            if (e.key == "texture")
              assetLinks_.push_back([this, sprite, e, at] {
                sprite->texture = &static_cast<Texture&>(assetNamed(e.value, at, "Texture", &isA<Texture>));
              });
            else
              unknown(e, "name and texture");
          }
        } else if (kind.key == "animatorControllers") {
          AnimatorController* c = declareAsset<AnimatorController>(item, kindPath, entries, path);
          for (const Entry& e : entries)
            if (e.key != "name" && e.key != "defaultState" && e.key != "states")
              unknown(e, "name, defaultState and states");
          readController(*c, entries, path);
        } else {
          OverrideController* c = declareAsset<OverrideController>(item, kindPath, entries, path);
          const Entry* base = find(entries, "base");
          const Entry* overrides = find(entries, "overrides");
          for (const Entry& e : entries)
            if (e.key != "name" && e.key != "base" && e.key != "overrides") unknown(e, "name, base and overrides");
          if (!base) fail(item.mark, path, "an override controller needs a base controller");
          // The overrides start from the base's states, so they wait until every asset exists.
          assetLinks_.push_back([this, c, baseEntry = *base, overrides = overrides ? *overrides : Entry{}, path] {
            c->base = &static_cast<AnimatorController&>(
                assetNamed(baseEntry.value, join(path, "base"), "AnimatorController", &isA<AnimatorController>));
            if (!overrides.key.empty()) readOverrides(*c, overrides, path);
          });
        }
      });
    }
  }
  for (auto& link : assetLinks_) attempt(link);
}

template <class A>
A* SceneReader::declareAsset(const Val& v, const std::string& kindPath, std::vector<Entry>& entries,
                             std::string& path) {
  entries = entriesOf(v, path, "an asset (a map with a name)");
  const Entry* nameEntry = find(entries, "name");
  if (!nameEntry) fail(v.mark, path, "an asset needs a name");
  std::string name = readAssetName(nameEntry->value, join(path, "name"));
  path = join(kindPath, name);
  const auto [it, added] = assetLines_.emplace(name, nameEntry->value.mark.line + 1);
  if (!added)
    fail(nameEntry->value.mark, path,
         fmt::format("an asset named '{}' is already declared on line {}", name, it->second));
  return &scene_.addAsset<A>(std::move(name));
}

Asset& SceneReader::assetNamed(const Val& v, const std::string& path, const char* kind, bool (*accepts)(const Asset&)) {
  const std::string name = readAssetName(v, path);
  Asset* a = scene_.findAsset(name);
  if (!a) fail(v.mark, path, fmt::format("no asset named '{}'", name));
  if (!accepts(*a)) fail(v.mark, path, fmt::format("expected a reference to {}, got {} '{}'", kind, assetKind(*a), name));
  return *a;
}

void SceneReader::readController(AnimatorController& c, const std::vector<Entry>& entries, const std::string& path) {
  std::vector<std::pair<const AnimationState*, YAML::Mark>> nexts;
  if (const Entry* states = find(entries, "states")) {
    const std::string at = join(path, "states");
    expectList(states->value, at, "a list of states");
    c.states.reserve(states->value.node.size());  // `nexts` points into the list
    for (size_t i = 0; i < states->value.node.size(); ++i) {
      const Val item = element(states->value, i);
      AnimationState s;
      std::optional<YAML::Mark> next;
      if (!attempt([&] { readState(item, fmt::format("{}[{}]", at, i), s, nullptr, next); })) continue;
      if (c.find(s.name)) {
        record(item.mark, join(at, s.name), fmt::format("a state named '{}' is already declared", s.name));
        continue;
      }
      c.states.push_back(std::move(s));
      if (next) nexts.push_back({&c.states.back(), *next});
    }
  }
  for (const auto& [s, next] : nexts)
    if (!s->next.empty() && !c.find(s->next))
      record(next, join(join(path, "states"), s->name + "/next"), fmt::format("no state named '{}'", s->next));
  if (const Entry* d = find(entries, "defaultState")) {
    attempt([&] {
      c.defaultState = readName(d->value, join(path, d->key));
      if (!c.find(c.defaultState))
        fail(d->value.mark, join(path, d->key), fmt::format("no state named '{}'", c.defaultState));
    });
  } else if (!c.states.empty()) {
    c.defaultState = c.states.front().name;
  }
}

void SceneReader::readOverrides(OverrideController& c, const Entry& overrides, const std::string& path) {
  const AnimatorController& base = *c.base.get();
  const std::string at = join(path, "overrides");
  expectList(overrides.value, at, "a list of states");
  for (size_t i = 0; i < overrides.value.node.size(); ++i) {
    const Val item = element(overrides.value, i);
    AnimationState s;
    std::optional<YAML::Mark> next;
    if (!attempt([&] { readState(item, fmt::format("{}[{}]", at, i), s, &base, next); })) continue;
    if (std::any_of(c.overrides.begin(), c.overrides.end(),
                    [&](const AnimationState& o) { return o.name == s.name; })) {
      record(item.mark, join(at, s.name), fmt::format("state '{}' is already overridden", s.name));
      continue;
    }
    if (next && !s.next.empty() && !base.find(s.next))
      record(*next, join(at, s.name + "/next"), fmt::format("no state named '{}' in '{}'", s.next, base.name));
    c.overrides.push_back(std::move(s));
  }
}

void SceneReader::readState(const Val& v, const std::string& slot, AnimationState& s, const AnimatorController* base,
                            std::optional<YAML::Mark>& nextMark) {
  const std::vector<Entry> entries = entriesOf(v, slot, "a state (a map with a name)");
  const Entry* nameEntry = find(entries, "name");
  if (!nameEntry) fail(v.mark, slot, "a state needs a name");
  s.name = readName(nameEntry->value, join(slot, "name"));
  const std::string path = join(slot.substr(0, slot.rfind('[')), s.name);
  if (base) {
    // An override changes what it names and keeps the rest of the base's state.
    const AnimationState* original = base->find(s.name);
    if (!original) fail(nameEntry->value.mark, path, fmt::format("no state named '{}' in '{}'", s.name, base->name));
    s = *original;
  }
  const Entry* events = nullptr;
  for (const Entry& e : entries) {
    const std::string at = join(path, e.key);
    attempt([&] {
      if (e.key == "name") {
      } else if (e.key == "length") {
        s.length = readFloat(e.value, at);
        if (s.length <= 0) fail(e.value.mark, at, "a state's length must be more than 0 seconds");
      } else if (e.key == "loop") {
        s.loop = readBool(e.value, at);
      } else if (e.key == "speedParameter") {
        s.speedParameter = readText(e.value, at);
      } else if (e.key == "next") {
        s.next = readName(e.value, at);
        nextMark = e.value.mark;
      } else if (e.key == "events") {
        events = &e;
      } else {
        fail(e.keyMark, at, "unknown key (a state has name, length, loop, speedParameter, events and next)");
      }
    });
  }
  if (!events) return;
  // After the other keys, so the length is known whatever order they came in.
  const std::string at = join(path, "events");
  expectList(events->value, at, "a list of events {time: seconds, op: name}");
  s.events.clear();
  for (size_t i = 0; i < events->value.node.size(); ++i) {
    const std::string eventPath = fmt::format("{}[{}]", at, i);
    attempt([&] {
      const Val item = element(events->value, i);
      AnimationEvent event;
      bool hasTime = false, hasOp = false;
      for (const Entry& e : entriesOf(item, eventPath, "an event {time: seconds, op: name}")) {
        if (e.key == "time") {
          event.time = readFloat(e.value, eventPath);
          if (event.time < 0 || event.time > s.length)
            fail(e.value.mark, eventPath,
                 fmt::format("an event's time must lie within the state (0 to {} seconds)", s.length));
          hasTime = true;
        } else if (e.key == "op") {
          event.operation = Name(readName(e.value, eventPath));
          hasOp = true;
        } else {
          fail(e.keyMark, join(eventPath, e.key), "unknown key (an event has time and op)");
        }
      }
      if (!hasTime || !hasOp) fail(item.mark, eventPath, "an event needs a time and an op");
      s.events.push_back(event);
    });
  }
}

// ---- objects ----

SceneObject* SceneReader::buildObject(const Val& v, SceneObject* parent, Where where, const std::string& slot) {
  const std::vector<Entry> entries = entriesOf(v, slot, "an object (a map with a name)");
  if (const Entry* instance = find(entries, "instance")) {
    if (where != Where::World)
      fail(instance->keyMark, slot, "a template cannot place other templates; place them in the objects");
    return buildInstance(entries, *instance, parent, slot);
  }
  const Entry* nameEntry = find(entries, "name");
  if (!nameEntry) fail(v.mark, slot, "an object needs a name");
  std::string name = readName(nameEntry->value, join(slot, "name"));
  SceneObject* o = nullptr;
  if (where == Where::TemplateRoot) {
    if (scene_.findTemplate(name))
      fail(nameEntry->value.mark, slot, fmt::format("a template named '{}' is already declared", name));
    o = &scene_.createTemplate(std::move(name));
  } else {
    o = &scene_.createObject(std::move(name), parent);
  }
  const std::string path = label(*o);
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
  const std::string templateName = readName(instance.value, join(slot, "instance"));
  const SceneObject* original = scene_.findTemplate(templateName);
  if (!original) fail(instance.value.mark, slot, fmt::format("no template named '{}'", templateName));
  std::string name = templateName;
  if (const Entry* n = find(entries, "name")) name = readName(n->value, join(slot, "name"));

  // Loading keeps the copy asleep like everything else until the scene is finished.
  SceneObject& o = scene_.instantiate(*original, parent);
  o.name = std::move(name);
  o.transform().localPosition = original->transform().localPosition;  // relative to its new parent
  o.transform().localRotation = original->transform().localRotation;

  // The template's references are not resolved yet; queue copies of them for this instance.
  CloneMap pairs;
  pairClone(*original, o, pairs);
  cloneMaps_.push_back(std::move(pairs));
  const size_t firstPending = pending_.size();
  if (auto range = templatePending_.find(original); range != templatePending_.end()) {
    for (size_t i = range->second.first; i < range->second.second; ++i) {
      Pending copy = pending_[i];
      copy.component =
          static_cast<Component*>(handles().resolve(cloneMaps_.back().at(handleKey(copy.component->handleId()))));
      copy.replayOf = i;
      copy.cloneMap = cloneMaps_.size() - 1;
      pending_.push_back(std::move(copy));
    }
  }

  const std::string path = label(o);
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

bool SceneReader::readProperty(SceneObject& o, const Entry& e, const std::string& path) {
  const std::string at = join(path, e.key);
  if (e.key == "tag") {
    o.tag = readText(e.value, at);
  } else if (e.key == "layer") {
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
    o.transform().localScale = e.value.node.IsScalar() ? Vec3(readFloat(e.value, at)) : readVec3(e.value, at);
  } else {
    return false;
  }
  return true;
}

void SceneReader::readChildren(SceneObject& o, const Entry& e, const std::string& path, Where where) {
  const std::string at = join(path, "children");
  expectList(e.value, at, "a list of objects");
  for (size_t i = 0; i < e.value.node.size(); ++i)
    attempt([&] { buildObject(element(e.value, i), &o, where, fmt::format("{}[{}]", at, i)); });
}

void SceneReader::buildComponent(SceneObject& o, const Val& v, const std::string& slot) {
  const std::vector<Entry> entries = entriesOf(v, slot, "a component (a map with a type and its fields)");
  const Entry* typeEntry = find(entries, "type");
  if (!typeEntry) fail(v.mark, slot, "a component needs a type");
  const std::string typeName = readText(typeEntry->value, slot);
  const TypeInfo* type = types().find(typeName);
  if (!type) fail(typeEntry->value.mark, slot, fmt::format("unknown component type '{}'", typeName));
  if (!type->create)
    fail(typeEntry->value.mark, slot, fmt::format("'{}' is abstract; name a type made from it", typeName));
  Component& c = o.addComponent(*type);
  const std::string path = join(label(o), type->name);
  auto writeNamed = [&](const Entry& e) {
    const std::string at = join(path, e.key);
    if (const FieldInfo* f = type->field(e.key))
      attempt([&] { writeField(c, *f, e.value, at); });
    else
      record(e.keyMark, at, fmt::format("{} has no field '{}'", type->name, e.key));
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
  SceneObject* o = &instance;
  if (const Entry* p = find(entries, "path"))
    o = &follow(&instance, p->value, join(slot, "path"), fmt::format("'{}'", label(instance)));
  const std::string path = label(*o);
  const Entry* component = find(entries, "component");
  const Entry* fields = find(entries, "fields");
  for (const Entry& e : entries) {
    if (e.key == "path" || e.key == "component" || e.key == "fields") continue;
    attempt([&] {
      if (!readProperty(*o, e, path))
        fail(e.keyMark, join(slot, e.key),
             "unknown key (an override has path, component, fields, tag, layer, active, position, rotation and "
             "scale)");
    });
  }
  if (!component && !fields) return;
  if (!component) fail(fields->keyMark, slot, "fields need a component: say whose they are with component: Type");
  if (!fields) fail(component->keyMark, slot, "a component override gives the fields it changes under fields:");
  Component& c = componentNamed(*o, component->value, join(slot, "component"));
  const std::string componentPath = join(path, c.type().name);
  for (const Entry& e : entriesOf(fields->value, componentPath, "a map of fields")) {
    const std::string at = join(componentPath, e.key);
    const FieldInfo* f = c.type().field(e.key);
    if (!f) {
      record(e.keyMark, at, fmt::format("{} has no field '{}'", c.type().name, e.key));
      continue;
    }
    // What the override writes replaces the template's value there, references included.
    overrideFrom_ = firstPending;
    attempt([&] { writeField(c, *f, e.value, at); });
    overrideFrom_ = kNone;
  }
}

}  // namespace engine::scenefile
