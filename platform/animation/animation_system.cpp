#include "platform/animation/animation_system.h"

#include "platform/animation/animator.h"

namespace engine {

void AnimationSystem::frameStep(float dt) {
  const size_t n = animators_.size();  // animators woken by an event step from the next frame
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].get();
    if (a && a->started_ && a->isActiveAndEnabled()) a->advance(dt);
  }
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine
