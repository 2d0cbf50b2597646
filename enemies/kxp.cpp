#include "enemies/kxp.h"

#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"

namespace isledrop {

void kxp::update() {
  RB = getComponent<engine::Rigidbody>();
  cc = getComponent<engine::CharacterController>();
  const engine::SceneObject* target = Player.get();
  if (!target) return;
  const engine::Vec3 at = target->transform().position();
  transform().lookAt(at);
  if (glm::distance(transform().position(), at) <= static_cast<float>(MinDist)) return;
  // A whole unit of forward every frame, plus the speed term: the pace follows the frame rate.
  const engine::Vec3 ahead = transform().forward();
  if (engine::CharacterController* body = cc.get()) body->move(ahead + ahead * MoveSpeed * time().deltaTime());
  if (engine::Animator* animator = engine::componentOn<engine::Animator>(bot)) animator->play("runw");
}

}  // namespace isledrop
