#pragma once
// The base of every component: what the engine calls, and the services a component uses.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/name.h"
#include "platform/core/routine.h"
#include "platform/core/schema.h"

namespace engine {

class Collider;
class Input;
class Random;
class Runtime;
class Scene;
class SceneObject;
class Time;
class Transform;
struct Collision;
struct ControllerHit;

class Component : public Handled {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  Runtime& runtime() const;
  Time& time() const;
  Random& random() const;
  Input& input() const;
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, and its object is active in the world.
  bool isActiveAndEnabled() const;

  // Delayed calls of this component's own operations by name.
  void invoke(Name operation, float delaySeconds);
  void invokeRepeating(Name operation, float delaySeconds, float repeatSeconds);
  void cancelInvoke();
  void cancelInvoke(Name operation);
  bool isInvoking(Name operation) const;

  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle& handle);
  void stopAllRoutines();

  // SceneObject::sendMessage on this component's object.
  void sendMessage(Name operation, const Arg& arg = {}) const;

  template <class T>
  T* getComponent() const;

  // Engine callbacks; a type is visited for a callback only when it overrides it.
  virtual void awake() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onControllerHit(const ControllerHit& /*hit*/) {}
  virtual void onGui() {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend class Scheduler;
  // A delayed call of this component waiting in the scheduler, under its queue key.
  struct PendingCall {
    Name operation;
    std::pair<double, uint64_t> key;  // due time, then scheduling order
  };

  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  // The scheduler's index of this component's calls, so a lookup by name never scans the
  // scene's: a component rarely has more than one or two pending.
  std::vector<PendingCall> pendingCalls_;
  // Its routines, in the order begun: a component leaving stops them without a scan of all.
  std::vector<uint64_t> routines_;
};

}  // namespace engine

// Schema templates need the complete Component.
#include "platform/core/schema_impl.h"

namespace engine {
// Runs a bound operation; an empty target or an unknown operation leaves it undone.
void callBinding(const Binding& binding);
}  // namespace engine
