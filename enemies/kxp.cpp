/*
 * Turns an object toward its target each frame and pushes it forward through its character
 * controller while the target is far enough away. The checks run in a fixed order: without a
 * target the frame ends before any turn, and with a near one it ends after the turn. The move and
 * the animation request are therefore reached only on frames that pass both.
 */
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
  // The distance is measured in three dimensions, so height counts, and the bound itself is
  // within: at exactly 30 with the default MinDist the walker stays put.
  if (glm::distance(transform().position(), at) <= static_cast<float>(MinDist)) return;
  // A whole unit of forward every frame, plus the speed term: the pace follows the frame rate.
  const engine::Vec3 ahead = transform().forward();
  // A missing controller skips only the move; the animation below is still asked for.
  if (engine::CharacterController* body = cc.get()) body->move(ahead + ahead * MoveSpeed * time().deltaTime());
  if (engine::Animator* animator = engine::componentOn<engine::Animator>(bot)) animator->play("runw");
}

void registerKxpTypes(engine::TypeRegistry& registry) {
  registry.add<kxp>("kxp")
      .field("AttackTrigger2", &kxp::AttackTrigger2, "not read by the walker")
      .field("Player", &kxp::Player, "what the walker faces and drives at")
      .field("MoveSpeed", &kxp::MoveSpeed, "metres per second, on top of one metre per frame")
      .field("MaxDist", &kxp::MaxDist, "not read by the walker")
      .field("MinDist", &kxp::MinDist, "metres; within it the walker only turns")
      .field("fireDist", &kxp::fireDist, "not read by the walker")
      .field("RB", &kxp::RB, "its own, taken every frame; not otherwise used")
      .field("cc", &kxp::cc, "its own, taken every frame: what drives")
      .field("bot", &kxp::bot, "the body whose animator plays \"runw\"");
}

}  // namespace isledrop
