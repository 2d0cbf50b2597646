/*
 * Builds a scene's object tree, runs its frame, and copies and destroys its objects. Objects enter
 * through attach, whose activity refresh can wake components; waking files each component in the
 * callback lists its type asks for, and each frame walks those lists in a fixed order. List
 * entries pair a pointer with a handle id, so an entry for a destroyed component is recognised and
 * skipped. Destruction requests are queued and carried out at the end of a frame, after the last
 * callbacks, and the lists are compacted then. Changes to the tree bump a version number that
 * tells find when its remembered results are out of date.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

// Every root is retired before any is freed, so onDisable and onDestroy callbacks still find the
// other roots, the templates, the systems and the assets in place. Objects then go before systems,
// because they leave their systems on the way out.
Scene::~Scene() {
  for (auto& r : roots_) retire(*r);
  roots_.clear();
  templates_.clear();
  systems_.clear();
  assets_.clear();
}

// ---- building ----

void Scene::finishLoading() {
  // Cleared before the refresh below, since nothing wakes while it is set.
  loading_ = false;
  // On the roots as loading left them: a component may move a root as it wakes, and the ones
  // after it must not slip past. A moved root wakes with its new parent or here, once either way.
  std::vector<Ref<SceneObject>> roots;
  roots.reserve(roots_.size());
  for (const auto& r : roots_) roots.emplace_back(r.get());
  for (const Ref<SceneObject>& r : roots)
    if (SceneObject* o = r.get()) o->refreshActivity();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
  auto made = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *made;
  made->template_ = parent && parent->template_;
  attach(std::move(made), parent);
  return ref;
}

SceneObject& Scene::createTemplate(std::string name) {
  auto made = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *made;
  made->template_ = true;
  // Templates skip attach: no activity refresh, so nothing in them wakes here, and no version
  // bump, because find searches only the roots.
  made->attached_ = true;
  templates_.push_back(std::move(made));
  return ref;
}

void Scene::attach(std::unique_ptr<SceneObject> object, SceneObject* parent) {
  treeChanged();
  SceneObject& o = *object;
  o.parent_ = parent;
  o.attached_ = true;
  if (parent) {
    // Done before the refresh at the end, which must already see whether the subtree belongs to a
    // template.
    o.markTemplate(parent->template_);  // a subtree is part of a template or not, whole
    parent->children_.push_back(std::move(object));
  } else {
    (o.template_ ? templates_ : roots_).push_back(std::move(object));
  }
  // Last, because this can wake components, and their callbacks may look the object up or walk to
  // its parent. The reference stays good after the moves above: only the owning pointer moved, not
  // the object.
  o.refreshActivity();
}

// Unlinks the object and hands its ownership to the caller, without running any callback;
// destroyNow retires the object first for that reason. The object must really be in the list that
// its parent and template flag select, as the search result is used unchecked.
std::unique_ptr<SceneObject> Scene::detach(SceneObject& object) {
  treeChanged();
  auto& siblings = object.parent_ ? object.parent_->children_ : (object.template_ ? templates_ : roots_);
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
  std::unique_ptr<SceneObject> owned = std::move(*it);
  siblings.erase(it);
  object.parent_ = nullptr;
  object.attached_ = false;
  return owned;
}

// ---- lookups ----

namespace {

// Depth first, a parent before its children and siblings in order. With activeOnly an inactive
// object ends the search of its whole branch, since nothing below it can be active in the
// hierarchy.
template <class F>
SceneObject* firstInTree(SceneObject& o, bool activeOnly, const F& match) {
  if (activeOnly && !o.activeInHierarchy()) return nullptr;
  if (match(o)) return &o;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (SceneObject* hit = firstInTree(o.child(i), activeOnly, match)) return hit;
  return nullptr;
}

template <class F>
void eachInTree(SceneObject& o, const F& fn) {
  fn(o);
  for (size_t i = 0; i < o.childCount(); ++i) eachInTree(o.child(i), fn);
}

}  // namespace

SceneObject* Scene::find(std::string_view name) const {
  // Game code looks the same few names up every frame (and every tick of a thousand zombies):
  // each is searched once, then remembered until the tree or a name changes.
  if (foundTree_ != treeVersion_ || foundNames_ != ObjectName::writes()) {
    found_.clear();
    foundTree_ = treeVersion_;
    foundNames_ = ObjectName::writes();
  }
  // Looked up by string_view, so a hit builds no string. A remembered miss is also an answer: it
  // returns null without a new search.
  if (auto it = found_.find(name); it != found_.end()) return it->second.get();
  SceneObject* hit = nullptr;
  for (const auto& r : roots_)
    if ((hit = firstInTree(*r, true, [&](const SceneObject& o) { return o.name == name; }))) break;
  // Stored even when nothing was found, so names that do not exist are not searched for again
  // until something changes.
  found_.emplace(std::string(name), hit);
  return hit;
}

// For "UI/InGameUI/AmmoText" the head is "UI" and the rest "InGameUI/AmmoText", which findChild
// resolves below the root. Roots may share a name: when one lacks the rest of the path, the next
// one with that name is tried.
SceneObject* Scene::findPath(std::string_view path) const {
  if (path.starts_with('/')) path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  // Both "UI" and "UI/" leave this empty, and the root itself is the result.
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (const auto& r : roots_) {
    if (r->name != head) continue;
    if (rest.empty()) return r.get();
    if (SceneObject* hit = r->findChild(rest)) return hit;
  }
  return nullptr;
}

SceneObject* Scene::findTemplate(std::string_view name) const {
  for (const auto& t : templates_)
    if (t->name == name) return t.get();
  return nullptr;
}

Asset* Scene::findAsset(std::string_view name) const {
  for (const auto& a : assets_)
    if (a->name == name) return a.get();
  return nullptr;
}

// Not remembered as find's results are: each call walks the tree until the first match.
SceneObject* Scene::findWithTag(std::string_view tag) const {
  for (const auto& r : roots_)
    if (SceneObject* hit = firstInTree(*r, true, [&](const SceneObject& o) { return o.tag == tag; })) return hit;
  return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& r : roots_)
    eachInTree(*r, [&](SceneObject& o) {
      // The walk also enters inactive branches, so activity is checked object by object.
      if (o.activeInHierarchy() && o.tag == tag) out.push_back(&o);
    });
  return out;
}

// Counts inactive objects too, but not templates, which are kept outside the roots.
size_t Scene::objectCount() const {
  size_t n = 0;
  for (const auto& r : roots_) eachInTree(*r, [&](SceneObject&) { ++n; });
  return n;
}

// ---- activity ----

void Scene::wake(Component& c) {
  // Set before any callback, so that coming back here through awake() cannot wake the component
  // twice.
  c.awoken_ = true;
  const TypeInfo& t = c.type();
  c.started_ = !t.has(kStart);  // no frame callback runs before a component's start
  // The id tells a live component from a destroyed one whose address has been reused; the pointer
  // alone could not.
  const Entry e{&c, c.handleId()};
  if (t.has(kStart)) starts_.push_back(e);
  if (t.has(kUpdate)) updates_.push_back(e);
  if (t.has(kFixedUpdate)) fixedUpdates_.push_back(e);
  if (t.has(kLateUpdate)) lateUpdates_.push_back(e);
  if (t.has(kGui)) guis_.push_back(e);
  // Runs after the listing, so components that awake() itself wakes are listed behind this one.
  if (t.has(kAwake)) c.awake();
}

void Scene::componentEntersWorld(Component& c) {
  if (!c.awoken_) wake(c);
  // Checked after waking, because awake() may have disabled the component. A disabled component
  // still gets its awake(), but no onEnable().
  if (c.enabled_ && c.object_->activeInWorld_ && c.type().has(kOnEnable)) c.onEnable();
}

void Scene::componentLeavesWorld(Component& c) {
  if (c.awoken_ && c.enabled_ && c.type().has(kOnDisable)) c.onDisable();
  // After onDisable(), so routines started there are stopped too. Delayed calls are left in the
  // queue.
  scheduler_.stopAllOf(c);
}

void Scene::componentEnabledChanged(Component& c) {
  // Before waking or while the object is inactive only the flag changes; componentEntersWorld
  // reads it later and calls onEnable() then.
  if (!c.awoken_ || !c.object_->activeInWorld_) return;
  if (c.enabled_) {
    if (c.type().has(kOnEnable)) c.onEnable();
  } else if (c.type().has(kOnDisable)) {
    c.onDisable();
  }
}

void Scene::reparented(SceneObject& object) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->reparented(object);
}

// ---- frame ----

void Scene::frame(float dt) {
  Time& t = runtime_.time();
  t.deltaTime_ = dt;
  t.time_ += dt;
  ++t.frameCount_;
  // Before any callback of this frame: a routine that parks for the next frame during runStarts
  // must not be resumed by resumeRoutines below in the same frame.
  scheduler_.beginFrame();

  runStarts();
  fixedSteps(dt);
  runtime_.input().beginFrame();
  runPass<&Component::update>(updates_);
  scheduler_.runDelayedCalls(t.time_);
  scheduler_.resumeRoutines(t.time_);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->frameStep(dt);
  runPass<&Component::lateUpdate>(lateUpdates_);
  endOfFrame();
}

void Scene::runStarts() {
  // Components woken by a start() below are beyond this count. They keep their place for the next
  // frame, and until they start the passes skip them.
  const size_t n = starts_.size();
  std::vector<Entry> waiting;
  for (size_t i = 0; i < n; ++i) {
    // A copy, since start() may wake components and make the vector reallocate.
    const Entry e = starts_[i];
    if (handles().resolve(e.id) != e.component || e.component->started_) continue;
    if (!e.component->isActiveAndEnabled()) {
      waiting.push_back(e);  // starts once it is first active and enabled
      continue;
    }
    e.component->started_ = true;
    e.component->start();
  }
  // Those still waiting come first, then the newcomers, so the order of waking is kept.
  waiting.insert(waiting.end(), starts_.begin() + static_cast<std::ptrdiff_t>(n), starts_.end());
  starts_.swap(waiting);
}

namespace {

// A pass over a crowd waits on memory more than it computes, mostly for objects that other
// threads have just moved: each entry's component is fetched this many entries ahead, and its
// object half as many (once the component is there to say which it is).
constexpr size_t kFetchedAhead = 16;

void fetch(const void* at) { __builtin_prefetch(at); }

}  // namespace

void Scene::fetchAhead(const std::vector<Entry>& list, size_t i, size_t n) {
  // No handle check is needed here: a prefetch is only a hint and does not fault on a stale
  // address. Reading object_ further down is a real access, so that one is checked first. At i = 0
  // this fetches the component of entry 16 and the code below the object of entry 8.
  if (i + kFetchedAhead < n) fetch(list[i + kFetchedAhead].component);
  if (i + kFetchedAhead / 2 >= n) return;
  const Entry& e = list[i + kFetchedAhead / 2];
  if (handles().resolve(e.id) != e.component) return;  // destroyed: its memory may be gone
  const auto* object = reinterpret_cast<const char*>(e.component->object_);
  fetch(object);
  fetch(object + 64);
}

template <void (Component::*Callback)()>
void Scene::runPass(std::vector<Entry>& list) {
  const size_t n = list.size();  // what joins during the pass runs from the next one
  for (size_t i = 0; i < n; ++i) {
    fetchAhead(list, i, n);
    const Entry e = list[i];  // by index: a callback may add to the list and move it
    Component* c = e.component;
    // Tested at each entry's turn, so a component destroyed, disabled or deactivated by an earlier
    // callback of the same pass is left out.
    if (handles().resolve(e.id) != c || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy()) continue;
    (c->*Callback)();
  }
}

// Turns a varying frame time into whole steps and carries the remainder over. With a step of 0.02,
// a frame of 0.05 runs two steps and leaves 0.01; another 0.05 makes 0.06 and runs three.
void Scene::fixedSteps(float dt) {
  Time& t = runtime_.time();
  const double step = t.fixedDeltaTime_;
  t.accumulator_ += dt;
  // The small margin lets a sum that rounding left just under a full step still count as one.
  while (t.accumulator_ + 1e-7 >= step) {
    t.accumulator_ -= step;
    t.fixedTime_ += step;
    t.inFixedStep_ = true;
    runPass<&Component::fixedUpdate>(fixedUpdates_);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].system->fixedStep(static_cast<float>(step));
    t.inFixedStep_ = false;
  }
}

void Scene::endOfFrame() {
  scheduler_.resumeEndOfFrame(runtime_.time().time_);
  runPass<&Component::onGui>(guis_);
  // After the GUI pass, so objects doomed during the frame stay usable until all its callbacks
  // have run.
  destroyDue();
  // Done here because no pass is walking the lists; erasing during one would shift the entries
  // under its index.
  if (listsDirty_) compactLists();
}

// ---- cloning ----

namespace {

using Copies = std::map<uint64_t, Handled*>;

// Index in the high half, generation in the low: index 2 with generation 3 gives 0x200000003.
uint64_t keyOf(HandleId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

// Redirects references that point into the copied tree to the matching copies. A reference to
// something outside it has no entry in the map and keeps its target. Lists and records are
// followed down to the references they hold.
void remap(const FieldType& type, void* value, const Copies& copies) {
  switch (type.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef: {
      auto it = copies.find(keyOf(type.refGet(value)));
      if (it != copies.end()) type.refSet(value, it->second->handleId());
      break;
    }
    case FieldKind::Binding: {
      auto& b = *static_cast<Binding*>(value);
      auto it = copies.find(keyOf(b.target.id()));
      if (it != copies.end()) b.target = static_cast<Component*>(it->second);
      break;
    }
    case FieldKind::List:
      for (size_t i = 0, n = type.listSize(value); i < n; ++i) remap(*type.element, type.listAt(value, i), copies);
      break;
    case FieldKind::Record:
      for (const RecordField& f : type.record->fields) remap(f.type, f.locate(value), copies);
      break;
    default:
      break;
  }
}

}  // namespace

std::unique_ptr<SceneObject> Scene::cloneTree(const SceneObject& original, std::map<uint64_t, Handled*>& copies) {
  auto copy = std::make_unique<SceneObject>(*this, original.name);
  copies[keyOf(original.handleId())] = copy.get();
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->activeSelf_ = original.activeSelf_;
  copy->transform_.localPosition = original.transform_.localPosition;
  copy->transform_.localRotation = original.transform_.localRotation;
  copy->transform_.localScale = original.transform_.localScale;
  for (const auto& c : original.components_) {
    Component& made = copy->addComponent(c->type());
    made.enabled_ = c->enabled_;
    // References copied here still point at the originals. They can be remapped only once the
    // whole tree exists, since a field may name an object that is cloned later.
    for (const FieldInfo& f : c->type().fields) f.type.copy(f.address(made), f.address(*c));
    copies[keyOf(c->handleId())] = &made;
  }
  for (const auto& child : original.children_) {
    auto childCopy = cloneTree(*child, copies);
    // Linked directly rather than through attach: the copy is not in the scene yet, and attaching
    // its root later brings in the whole subtree.
    childCopy->parent_ = copy.get();
    childCopy->attached_ = true;
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

std::unique_ptr<SceneObject> Scene::copyOf(const SceneObject& original) {
  std::map<uint64_t, Handled*> copies;
  auto copy = cloneTree(original, copies);
  for (const auto& [key, made] : copies) {
    // The map holds objects as well as components, and only components have fields to remap.
    auto* c = dynamic_cast<Component*>(made);
    if (!c) continue;
    for (const FieldInfo& f : c->type().fields) remap(f.type, f.address(*c), copies);
  }
  return copy;
}

namespace {

// The template root a copy of `original` comes from: the original when it is one, else what the
// original was itself copied from.
Ref<SceneObject> templateRootOf(const SceneObject& original) {
  return original.isTemplate() && !original.parent() ? Ref<SceneObject>::fromId(original.handleId())
                                                     : original.clonedFrom();
}

}  // namespace

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
  if (!parent) return instantiate(original, original.transform().position(), original.transform().rotation());
  auto copy = copyOf(original);  // with the original's local pose, now relative to `parent`
  SceneObject& ref = *copy;
  // Set before attaching, which may wake the copy's components, so they can already see it.
  ref.clonedFrom_ = templateRootOf(original);
  attach(std::move(copy), parent);
  return ref;
}

SceneObject& Scene::instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
  auto copy = copyOf(original);
  SceneObject& ref = *copy;
  ref.clonedFrom_ = templateRootOf(original);
  Transform& tr = copy->transform_;
  // The pose given is in world space and is turned into the parent's: under an unrotated, unscaled
  // parent at (10,0,0), position (12,0,0) becomes (2,0,0). It is set before attaching, so
  // components wake with the copy in its final place.
  tr.localPosition = parent ? parent->transform().inverseTransformPoint(position) : position;
  tr.localRotation = parent ? glm::inverse(parent->transform().rotation()) * rotation : rotation;
  attach(std::move(copy), parent);
  return ref;
}

// ---- destruction ----

void Scene::destroy(SceneObject& object, float delay) {
  if (delay <= 0) {
    // Marked at once although the object lives until the end of the frame. A delayed destruction
    // leaves the mark unset until retire.
    object.pendingDestroy_ = true;
    doomedObjects_.push_back(&object);
  } else {
    // The sequence number keeps requests due at the same time apart, in the order they were made.
    laterObjects_.emplace(std::pair{runtime_.time().time_ + delay, destroySeq_++}, &object);
  }
}

void Scene::destroy(Component& component, float delay) {
  if (delay <= 0)
    doomedComponents_.push_back(&component);
  else
    laterComponents_.emplace(std::pair{runtime_.time().time_ + delay, destroySeq_++}, &component);
}

void Scene::destroyDue() {
  // Time is a sum of frame steps: with this slack something due at 2.0 still goes when the sum
  // reads 1.9999995.
  const double now = runtime_.time().time_ + 1e-6;
  while (!laterObjects_.empty() && laterObjects_.begin()->first.first <= now) {
    doomedObjects_.push_back(laterObjects_.begin()->second);
    laterObjects_.erase(laterObjects_.begin());
  }
  while (!laterComponents_.empty() && laterComponents_.begin()->first.first <= now) {
    doomedComponents_.push_back(laterComponents_.begin()->second);
    laterComponents_.erase(laterComponents_.begin());
  }
  // Destroy callbacks may doom more; keep going until nothing is left.
  while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
    std::vector<Ref<Component>> components;
    // Swapped out so that callbacks can doom more without disturbing the loop; those are taken in
    // the next round.
    components.swap(doomedComponents_);
    for (auto& c : components)
      if (Component* p = c.get()) destroyNow(*p);
    std::vector<Ref<SceneObject>> objects;
    objects.swap(doomedObjects_);
    // Held as Refs, so an object doomed twice, or already gone with its parent, reads empty and is
    // skipped.
    for (auto& o : objects)
      if (SceneObject* p = o.get()) destroyNow(*p);
  }
}

void Scene::retire(Component& c) {
  if (c.awoken_ && c.enabled_ && c.object_->activeInWorld_ && c.type().has(kOnDisable)) c.onDisable();
  // Needs only that the component once woke, so disabled ones get it too, whereas onDisable() goes
  // just to those enabled in an active object.
  if (c.awoken_ && c.type().has(kOnDestroy)) c.onDestroy();
  scheduler_.stopAllOf(c);
}

void Scene::retire(SceneObject& object) {
  object.pendingDestroy_ = true;
  for (size_t i = 0; i < object.components_.size(); ++i) retire(*object.components_[i]);
  for (size_t i = 0; i < object.children_.size(); ++i) retire(*object.children_[i]);
  // Cleared only after the components and children are retired, because their onDisable() depends
  // on the object still counting as active. The version bump then makes find forget it.
  object.activeInWorld_ = false;
  treeChanged();
}

void Scene::destroyNow(SceneObject& object) {
  // Callbacks run while the object is still in the tree with its parent and children; only then is
  // it unlinked and freed.
  retire(object);
  detach(object).reset();
  listsDirty_ = true;
}

void Scene::destroyNow(Component& component) {
  retire(component);
  component.object_->removeComponent(component);
  listsDirty_ = true;
}

// Passes already skip dead entries, so this only keeps the lists short. The survivors keep their
// order, and with it the order of callbacks.
void Scene::compactLists() {
  auto dead = [](const Entry& e) { return handles().resolve(e.id) != e.component; };
  for (auto* list : {&starts_, &updates_, &fixedUpdates_, &lateUpdates_, &guis_}) std::erase_if(*list, dead);
  listsDirty_ = false;
}

}  // namespace engine
