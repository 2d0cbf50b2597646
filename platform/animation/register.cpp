#include "platform/animation/register.h"

#include "platform/animation/animator.h"

namespace engine {

void registerAnimationTypes(TypeRegistry& registry) {
  registry.add<Animator>("Animator")
      .field("controller", &Animator::controller)
      .field("overrideController", &Animator::overrideController)
      .field("applyRootMotion", &Animator::applyRootMotion)
      .field("speed", &Animator::speed)
      .field("state", &Animator::state_)
      .field("fadingState", &Animator::fading_)
      .field("fadeWeight", &Animator::fadeWeight_)
      .op("play", &Animator::play)
      .op("setTrigger", &Animator::setTrigger)
      .op("resetTrigger", &Animator::resetTrigger);
}

}  // namespace engine
