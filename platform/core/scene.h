#pragma once
// A scene: its object tree, its templates, its systems and its frame.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scheduler.h"

namespace engine {

class Runtime;

// An engine facility that lives with a scene (physics, navigation, animation, audio).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // After the physics-step callbacks of each fixed step.
  virtual void fixedStep(float /*step*/) {}
  // After the frame's delayed calls and routines, in ascending order().
  virtual void frameStep(float /*dt*/) {}
  // `object` has just moved to another parent (or to the roots), with its subtree.
  virtual void reparented(SceneObject& /*object*/) {}
  virtual int order() const { return 0; }
};

// How the navigation mesh is built: the agent it is made for (metres, degrees) and the size
// of the voxels the static geometry is sampled into.
struct NavMeshSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;   // the highest ledge an agent steps up
  float agentSlope = 45.0f;  // the steepest walkable ground
  float cellSize = 0.25f;
  float cellHeight = 0.2f;
};

// The scene's two ad placements at the advertising service, named by their unit identifiers.
// They are deployment data: the scene file gives them, the code has none built in.
struct AdUnitSettings {
  std::string interstitial;  // the unit of full-screen ads shown as soon as they load
  std::string rewarded;      // the unit of video ads whose reward the game pays
};

struct SceneSettings {
  float fixedStep = 0.02f;
  bool queriesHitTriggers = false;
  Vec3 gravity{0, -9.81f, 0};
  NavMeshSettings navMesh;
  AdUnitSettings ads;
};

class Scene {
 public:
  explicit Scene(Runtime& runtime, std::string name = "");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Runtime& runtime() const { return runtime_; }
  const std::string& name() const { return name_; }
  SceneSettings settings;

  // ---- building ----
  // While loading, nothing wakes; finishLoading() wakes the whole tree in hierarchy order.
  void beginLoading() { loading_ = true; }
  void finishLoading();
  bool loading() const { return loading_; }
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // The root of an object template: held outside the world, never updated or hit.
  SceneObject& createTemplate(std::string name);

  // ---- assets ----
  // The scene owns the assets its file declares; components hold Refs, which read empty
  // once the scene is gone.
  template <class A>
  A& addAsset(std::string name) {
    static_assert(std::is_base_of_v<Asset, A>);
    return static_cast<A&>(addAsset(std::make_unique<A>(), std::move(name)));
  }
  // An asset of a kind known only at run time (the scene reader makes them by kind).
  Asset& addAsset(std::unique_ptr<Asset> asset, std::string name) {
    asset->name = std::move(name);
    return *assets_.emplace_back(std::move(asset));
  }
  // The first asset with this name, in the order they were added.
  Asset* findAsset(std::string_view name) const;
  const std::vector<std::unique_ptr<Asset>>& assets() const { return assets_; }

  // ---- lookups ----
  // First active object with this name, in hierarchy order.
  SceneObject* find(std::string_view name) const;
  // By path of names from a root ("UI/InGameUI/AmmoText"); inactive objects too.
  SceneObject* findPath(std::string_view path) const;
  SceneObject* findTemplate(std::string_view name) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findComponent() const {
    for (const auto& r : roots_)
      if (T* t = r->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  size_t rootCount() const { return roots_.size(); }
  SceneObject& root(size_t i) const { return *roots_[i]; }
  size_t templateCount() const { return templates_.size(); }
  SceneObject& templateRoot(size_t i) const { return *templates_[i]; }
  size_t objectCount() const;

  // ---- cloning and destruction ----
  // Copies `original` with its subtree and components; references inside it are remapped to
  // the copy. The copy is a root unless a parent is given. Without a pose, a copy under a
  // parent keeps the original's local pose relative to that parent, and a root copy stands
  // where the original stands. A copy under a template is part of that template, whole.
  SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
  // At the end of this frame, or of the first frame `delay` seconds from now.
  void destroy(SceneObject& object, float delay = 0);
  void destroy(Component& component, float delay = 0);

  // ---- frame ----
  void frame(float dt);
  Scheduler& scheduler() { return scheduler_; }

  template <class S>
  S& system() {
    for (auto& s : systems_)
      if (s.type == typeid(S)) return static_cast<S&>(*s.system);
    auto made = std::make_unique<S>(*this);
    S& ref = *made;
    auto at = systems_.begin();
    while (at != systems_.end() && at->system->order() <= ref.order()) ++at;
    systems_.insert(at, {typeid(S), std::move(made)});
    return ref;
  }
  template <class S>
  S* findSystem() const {
    for (auto& s : systems_)
      if (s.type == typeid(S)) return static_cast<S*>(s.system.get());
    return nullptr;
  }

 private:
  friend class SceneObject;
  friend class Component;
  struct Entry {
    Component* component;
    HandleId id;
  };
  struct SystemSlot {
    std::type_index type;
    std::unique_ptr<SceneSystem> system;
  };

  // Activity changes reported by objects.
  void componentEntersWorld(Component& c);
  void componentLeavesWorld(Component& c);
  void componentEnabledChanged(Component& c);
  void reparented(SceneObject& object);
  void wake(Component& c);

  void runStarts();
  // The callback is a template argument, so each pass calls it straight through the vtable.
  template <void (Component::*Callback)()>
  void runPass(std::vector<Entry>& list);
  void fetchAhead(const std::vector<Entry>& list, size_t i, size_t n);
  void fixedSteps(float dt);
  void endOfFrame();
  void destroyDue();
  void destroyNow(SceneObject& object);
  void destroyNow(Component& component);
  void retire(SceneObject& object);
  void retire(Component& component);
  void compactLists();
  std::unique_ptr<SceneObject> detach(SceneObject& object);
  void attach(std::unique_ptr<SceneObject> object, SceneObject* parent);
  std::unique_ptr<SceneObject> cloneTree(const SceneObject& original, std::map<uint64_t, Handled*>& copies);
  // A detached copy of `original`, its references inside it remapped to the copy.
  std::unique_ptr<SceneObject> copyOf(const SceneObject& original);
  // Anything that can change what a lookup by name finds: objects joining or leaving the tree,
  // moving in it, going active or inactive. (Names count their own writes.)
  void treeChanged() { ++treeVersion_; }

  Runtime& runtime_;
  std::string name_;
  bool loading_ = false;
  std::vector<SystemSlot> systems_;  // declared first: objects leave their systems on the way out
  Scheduler scheduler_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<std::unique_ptr<SceneObject>> templates_;
  std::vector<std::unique_ptr<Asset>> assets_;

  std::vector<Entry> starts_, updates_, fixedUpdates_, lateUpdates_, guis_;
  bool listsDirty_ = false;

  std::vector<Ref<SceneObject>> doomedObjects_;
  std::vector<Ref<Component>> doomedComponents_;
  std::map<std::pair<double, uint64_t>, Ref<SceneObject>> laterObjects_;
  std::map<std::pair<double, uint64_t>, Ref<Component>> laterComponents_;
  uint64_t destroySeq_ = 0;

  // What `find` found, name by name, while neither the tree nor any name has changed since.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  mutable std::unordered_map<std::string, Ref<SceneObject>, NameHash, std::equal_to<>> found_;
  mutable uint64_t foundTree_ = 0, foundNames_ = 0;
  uint64_t treeVersion_ = 1;
};

}  // namespace engine
