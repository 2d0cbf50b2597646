#include "enemies/enemy.h"

#include "core/health_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"

namespace isledrop {

using engine::SceneObject;
using engine::Vec3;

namespace {

const engine::Name kHos("hos");

// Closer than this (and not on top of it) the bot turns to the player a second time.
constexpr float kFacingRange = 50;

float distanceBetween(const SceneObject& from, const SceneObject& to) {
  return glm::distance(from.transform().position(), to.transform().position());
}

}  // namespace

// The tick itself finds "remy" and takes the bot's own parts.
void enemy::start() { hos(); }

void enemy::hos() {
  invoke(kHos, 1);
  player = scene().find("remy");
  takeOwnParts();

  const HealthManager* health = engine::componentOn<HealthManager>(enem);
  if (!health) return;
  // A dead bot neither walks, stands nor turns; only its gravity goes on.
  if (health->health > 0) {
    if (!attacking && !chase()) return;
    const SceneObject* target = Player.get();
    if (!target) return;
    if (!standOrWalk(*target)) return;
    const float d = distanceBetween(object(), *target);
    if (d < kFacingRange && d > 0) facePlayer(*target);
  }
  if (gravity) fall();
}

void enemy::takeOwnParts() {
  RB = getComponent<engine::Rigidbody>();
  cc = getComponent<engine::CharacterController>();
  enemthi = getComponent<engine::NavAgent>();
}

bool enemy::chase() {
  const SceneObject* target = Player.get();
  engine::NavAgent* agent = enemthi.get();
  if (!target || !agent) return false;
  // On first: a switched-off agent is out of the crowd and takes no destination.
  agent->setEnabled(true);
  agent->setDestination(target->transform().position());
  engine::Animator* animator = engine::componentOn<engine::Animator>(bot);
  if (!animator) return false;
  animator->play("runfr");
  ITP = true;
  shouldrun = true;
  return true;
}

// Within MinDist the agent stops and the bot looks straight at the player; beyond it the bot
// walks again from the next tick on.
bool enemy::standOrWalk(const SceneObject& target) {
  if (distanceBetween(object(), target) <= static_cast<float>(MinDist)) {
    engine::NavAgent* agent = enemthi.get();
    if (!agent) return false;
    agent->setEnabled(false);
    ITP = true;
    shouldrun = true;
    attacking = true;
    transform().lookAt(target.transform().position());
  } else {
    attacking = false;
    facePlayer(target);
  }
  return true;
}

void enemy::facePlayer(const SceneObject& target) {
  if (distanceBetween(object(), target) > static_cast<float>(lookDist)) {
    transform().lookAt(target.transform().position());
    return;
  }
  const SceneObject* remy = player.get();
  if (!remy) return;
  const Vec3 at = remy->transform().position();
  transform().lookAt({at.x, transform().position().y, at.z});
}

// Once a tick, with the frame time of the tick's frame: a slow fall by design.
void enemy::fall() {
  const float dt = time().deltaTime();
  mVelocity.y += Gravity * dt;
  engine::CharacterController* body = cc.get();
  if (!body) return;
  body->move(mVelocity * dt);
  if (body->isGrounded() && mVelocity.y < 0) mVelocity.y = 0;
}

}  // namespace isledrop
