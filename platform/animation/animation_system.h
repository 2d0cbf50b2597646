#pragma once
// Steps every animator of a scene once a frame, after the frame's routines.
#include <vector>

#include "platform/core/scene.h"

namespace engine {

class Animator;

class AnimationSystem : public SceneSystem {
 public:
  explicit AnimationSystem(Scene& /*scene*/) {}
  int order() const override { return 0; }
  // Started, enabled animators on active objects, in the order they woke.
  void frameStep(float dt) override;

 private:
  friend class Animator;
  void add(Animator& animator) { animators_.push_back(&animator); }

  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
