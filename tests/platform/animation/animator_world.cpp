/*
 * Builds the world that the animation tests share: listener operations registered by the names
 * events use, a fresh journal and scene, and objects that carry a Listener beside their Animator.
 */
#include "animator_world.h"

#include "platform/animation/register.h"

namespace animtest {

World::World() {
  [[maybe_unused]] static const bool registered = [] {
    registerAnimationTypes(types());
    types()
        .add<Listener>("Listener")
        .op("Begin", &Listener::begin)
        .op("Shot", &Listener::shot)
        .op("Done", &Listener::done)
        .op("Halt", &Listener::halt)
        .op("ToRun", &Listener::toRun);
    return true;
  }();
  // The journal is one static list for the whole process, so without this a world would start with
  // the lines of the one before.
  heard().clear();
  runtime.setScene(std::make_unique<Scene>(runtime, "animation"));
}

AnimatorController& World::controller(std::vector<AnimationState> states, std::string defaultState) {
  auto made = std::make_unique<AnimatorController>();
  made->name = "controller" + std::to_string(assets.size());
  made->states = std::move(states);
  made->defaultState = std::move(defaultState);
  AnimatorController& ref = *made;
  // Only the pointer moves, so `ref` stays valid when later controllers make the vector grow.
  assets.push_back(std::move(made));
  return ref;
}

Animator& World::animator(AnimatorController& c) {
  SceneObject& o = scene().createObject("remy");
  o.addComponent<Listener>();
  Animator& a = o.addComponent<Animator>();
  a.controller = &c;
  return a;
}

}  // namespace animtest
