#pragma once
// A scene object: name, tag, layer, active flag, place in the hierarchy, transform and
// ordered components. The scene owns its roots; an object owns its children.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_name.h"
#include "platform/core/transform.h"

namespace engine {

class Scene;

// The component as a T, or null. A final T is told by its exact type, which is much cheaper
// than a cast that walks the component's bases to learn it is something else.
template <class T>
T* componentAs(Component* c) {
  if constexpr (std::is_final_v<T>)
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

class SceneObject : public Handled {
  // What a frame reads of every object, kept together at its start so a pass over a crowd
  // fetches little of each: whether it is active, its parent and its transform.
  bool activeSelf_ = true;
  bool activeInWorld_ = false;
  bool template_ = false;
  bool attached_ = false;  // placed under a parent or among the scene's roots
  bool pendingDestroy_ = false;
  SceneObject* parent_ = nullptr;
  Transform transform_;

 public:
  SceneObject(Scene& scene, std::string objectName);
  ~SceneObject() override;

  ObjectName name;
  std::string tag = "Untagged";
  int layer = 0;

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  // Active, with every ancestor active, and part of the world (not a template).
  bool activeInHierarchy() const { return activeInWorld_; }
  void setActive(bool on);
  bool isTemplate() const { return template_; }
  // The template root this object was cloned from (a clone of a clone keeps the first one's),
  // so tools can count a template's live clones; empty for objects not cloned from a template.
  const Ref<SceneObject>& clonedFrom() const { return clonedFrom_; }
  bool pendingDestroy() const { return pendingDestroy_; }

  SceneObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  SceneObject& child(size_t i) const { return *children_[i]; }
  // Moves this object under `newParent` (or to the roots), keeping its world pose if asked.
  void setParent(SceneObject* newParent, bool keepWorldPose = true);
  // Moves every child to the roots (a template's children to the template roots), in order,
  // each keeping its world pose; a plane lets go of its riders so.
  void releaseChildren();
  // A child by name, or a path of child names separated by '/'; inactive ones too.
  SceneObject* findChild(std::string_view nameOrPath) const;
  std::string path() const;
  bool isDescendantOf(const SceneObject& ancestor) const;

  Component& addComponent(const TypeInfo& type);
  template <class T>
  T& addComponent() {
    return static_cast<T&>(addComponent(types().of<T>()));
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Goes up by one whenever a component is added to this object or removed from it: what a
  // lookup found stays right while the count stays (see KeptComponent).
  uint64_t componentChanges() const { return componentChanges_; }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (T* t = componentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (T* t = componentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInWorld_ && !template_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& c : children_)
      if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }

  // Calls `operation` on every component of this object that has it, enabled or not, while
  // the object is active in the world and not being destroyed.
  void sendMessage(Name operation, const Arg& arg = {}) const;

  // Runs `fn` for each enabled component whose type has `callback`, while active.
  template <class F>
  void forEachWith(Callback callback, F&& fn) const {
    if (!activeInWorld_) return;
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
      Component* c = components_[i].get();
      if (c->type().has(callback) && c->enabled()) fn(*c);
    }
  }

 private:
  friend class Scene;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInWorld_ && !template_) return;
    for (const auto& c : components_)
      if (T* t = componentAs<T>(c.get())) out.push_back(t);
    for (const auto& c : children_) c->collectInChildren<T>(out, includeInactive);
  }
  void refreshActivity();
  void markTemplate(bool on);
  // Frees the component: only the scene's end-of-frame destruction removes one.
  void removeComponent(const Component& component);

  Scene& scene_;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t componentChanges_ = 0;
  Ref<SceneObject> clonedFrom_;
};

// The first component of type T on an object (always the same one), looked up again only once
// the object has gained or lost a component since: a system that reads it every frame pays one comparison, not a
// walk over the object's components. Null when the object has none, which the caller checks.
template <class T>
class KeptComponent {
 public:
  T* on(const SceneObject& object) {
    if (seenAt_ != object.componentChanges()) {
      found_ = object.getComponent<T>();
      seenAt_ = object.componentChanges();
    }
    return found_;
  }

 private:
  T* found_ = nullptr;
  uint64_t seenAt_ = UINT64_MAX;  // no object changes its components that often: never looked
};

// Shows or hides what `object` names; an empty reference leaves it undone.
inline void setActive(const Ref<SceneObject>& object, bool on) {
  if (SceneObject* o = object.get()) o->setActive(on);
}

// The component of type T on what `object` names; either half missing reads as null, so the
// caller skips its step.
template <class T>
T* componentOn(const SceneObject* object) {
  return object ? object->getComponent<T>() : nullptr;
}
template <class T>
T* componentOn(const Ref<SceneObject>& object) {
  return componentOn<T>(object.get());
}

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace engine
