/*
 * Connects a component to the rest of the engine. The accessors go through the object to its scene
 * and from there to the runtime, so they need a component that is already on an object. Delayed
 * calls and routines are handed to the scene's scheduler together with the component they belong
 * to, timed by the runtime's clock.
 */
#include "platform/core/component.h"

#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Runtime& Component::runtime() const { return scene().runtime(); }
Time& Component::time() const { return runtime().time(); }
Random& Component::random() const { return runtime().random(); }
Input& Component::input() const { return runtime().input(); }

void Component::setEnabled(bool on) {
  // Setting the value it already has does not notify the scene.
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is changed first, so isActiveAndEnabled gives the new answer while the scene handles
  // the change.
  scene().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::invoke(Name operation, float delaySeconds) {
  // A negative delay counts as 0: at time 10, a delay of -2 is due at 10. The -1 sets a single
  // call apart from invokeRepeating, which passes no repeat below 0.
  scene().scheduler().invoke(*this, operation, time().timeExact() + std::max(0.0f, delaySeconds), -1);
}

void Component::invokeRepeating(Name operation, float delaySeconds, float repeatSeconds) {
  scene().scheduler().invoke(*this, operation, time().timeExact() + std::max(0.0f, delaySeconds),
                             std::max(0.0f, repeatSeconds));
}

void Component::cancelInvoke() { scene().scheduler().cancel(*this, nullptr); }
void Component::cancelInvoke(Name operation) { scene().scheduler().cancel(*this, &operation); }
bool Component::isInvoking(Name operation) const { return scene().scheduler().isInvoking(*this, operation); }

RoutineHandle Component::startRoutine(Routine routine) {
  if (!object_->activeInHierarchy()) return {};  // an inactive object runs no routines
  return scene().scheduler().start(*this, std::move(routine), time().timeExact());
}

void Component::stopRoutine(RoutineHandle& handle) {
  scene().scheduler().stop(handle);
  // Clears the caller's handle so that it no longer refers to the stopped routine.
  handle = {};
}

void Component::stopAllRoutines() { scene().scheduler().stopAllOf(*this); }

void Component::sendMessage(Name operation, const Arg& arg) const { object_->sendMessage(operation, arg); }

}  // namespace engine

namespace engine {

// Does nothing when the target is gone or its type has no such operation. The operation is looked
// up by name at each call.
void callBinding(const Binding& binding) {
  Component* target = binding.target.get();
  if (!target) return;
  if (const OpInfo* op = target->type().op(binding.operation)) op->call(*target, binding.arg);
}

}  // namespace engine
