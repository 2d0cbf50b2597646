#include "enemies/chasing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/health_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/navigation/nav_agent.h"
#include "survival/network_manager.h"

namespace isledrop {

namespace {

const engine::Name kSpeedMultiplier("SpeedMultiplier");
constexpr float kNearDistance = 20;  // within it the destination follows the target every frame
constexpr float kStrikeAngle = 60;   // degrees off the zombie's forward
constexpr float kStrikeDistance = 2;
constexpr double kStrikeSeconds = 1.4;
constexpr double kRemovalSeconds = 1;

// The farther the target, the rarer the path requests: crowds of far zombies stay cheap.
float lateRefreshSeconds(float distance) {
  if (distance <= 40) return 2;
  if (distance <= 60) return 3;
  if (distance <= 80) return 4;
  return 5;
}

// Degrees between two directions; a zero direction (the target on the spot) reads as ahead.
float angleBetween(engine::Vec3 a, engine::Vec3 b) {
  const float lengths = glm::length(a) * glm::length(b);
  if (lengths < 1e-6f) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

}  // namespace

void Chasing::start() {
  animator = getComponent<engine::Animator>();
  healthManager = getComponent<HealthManager>();
  agent = getComponent<engine::NavAgent>();
  audioSource = getComponent<engine::AudioSource>();
  networkManager = NetworkManager::OnGameManager(scene());
}

void Chasing::update() {
  if (!shouldUpdate) return;
  if (isDead()) {
    die();
    return;
  }
  if (!target) return;  // nothing to chase or strike
  // A request made in this step stays pending until the navigation update after it, and a near
  // target is requested every frame: what holds the strike back is a computation from an
  // earlier request still under way.
  const engine::NavAgent* walker = agent.get();
  const bool computingPath = walker && walker->pathPending();
  if (!isAttacking) chase(GetActualDistanceFromTarget());
  if (engine::Animator* a = animator.get()) a->setFloat(kSpeedMultiplier, walker ? glm::length(walker->velocity()) : 0);
  if (walker && !computingPath) CheckAttack();
}

bool Chasing::isDead() const {
  const HealthManager* h = healthManager.get();
  return h && h->IsDead();
}

void Chasing::die() {
  shouldUpdate = false;
  shouldChase = false;
  if (engine::AudioSource* s = audioSource.get()) s->playOneShot(deathSound);
  if (engine::NavAgent* walker = agent.get()) scene().destroy(*walker);
  startRoutine(RemoveGameObject());
}

void Chasing::chase(float distance) {
  if (distance <= kNearDistance) {
    if (distUpdateCo) stopRoutine(distUpdateCo);
    isInLateUpdate = false;
    headForTarget();
  } else if (!isInLateUpdate) {
    distUpdateCo = startRoutine(LateDistanceUpdate(lateRefreshSeconds(distance)));
  }
}

void Chasing::headForTarget() {
  const engine::SceneObject* chased = target.get();
  engine::NavAgent* walker = agent.get();
  if (chased && walker) walker->setDestination(chased->transform().position());
}

engine::Routine Chasing::LateDistanceUpdate(float duration) {
  isInLateUpdate = true;
  headForTarget();
  co_await engine::seconds(duration);
  isInLateUpdate = false;
  distUpdateCo = {};
}

float Chasing::GetActualDistanceFromTarget() const {
  const engine::SceneObject* chased = target.get();
  if (!chased) return std::numeric_limits<float>::infinity();
  return GetDistanceFrom(chased->transform().position(), transform().position());
}

float Chasing::GetDistanceFrom(engine::Vec3 src, engine::Vec3 dist) { return glm::distance(src, dist); }

void Chasing::CheckAttack() {
  const engine::SceneObject* chased = target.get();
  if (!chased || isAttacking) return;
  const engine::Vec3 toTarget = chased->transform().position() - transform().position();
  // The distance first: every zombie asks every frame, and most are too far for the angle to matter.
  if (glm::length(toTarget) > kStrikeDistance) return;
  if (angleBetween(transform().forward(), toTarget) > kStrikeAngle) return;
  strike();
}

// The damage lands as the strike starts; the animation only shows it.
void Chasing::strike() {
  isAttacking = true;
  shouldChase = false;
  if (engine::NavAgent* walker = agent.get()) {
    origSpeed = walker->speed;
    walker->speed = 0;
  }
  if (engine::AudioSource* s = audioSource.get()) s->playOneShot(attackSound);
  if (engine::Animator* a = animator.get()) a->setTrigger("Attack");
  if (HealthManager* h = engine::componentOn<HealthManager>(target)) h->ApplyDamageFrom(damage, &object());
  startRoutine(ResetAttacking());
}

engine::Routine Chasing::ResetAttacking() {
  co_await engine::seconds(kStrikeSeconds);
  isAttacking = false;
  shouldChase = true;
  if (isDead()) co_return;  // a dead zombie keeps standing
  if (engine::NavAgent* walker = agent.get()) walker->speed = origSpeed;
}

engine::Routine Chasing::RemoveGameObject() {
  co_await engine::seconds(kRemovalSeconds);
  scene().destroy(object());
}

void registerChasingTypes(engine::TypeRegistry& registry) {
  registry.add<Chasing>("Chasing")
      .field("networkManager", &Chasing::networkManager,
             "the one on \"GameManager\", taken before the first frame; kept")
      .field("animator", &Chasing::animator, "\"SpeedMultiplier\" and the trigger \"Attack\"")
      .field("healthManager", &Chasing::healthManager, "tells whether the zombie is dead")
      .field("agent", &Chasing::agent, "its speed is the zombie's speed")
      .field("audioSource", &Chasing::audioSource, "plays the strike and the death")
      .field("target", &Chasing::target, "what the zombie chases and hits")
      .field("damage", &Chasing::damage, "of one strike")
      .field("isAttacking", &Chasing::isAttacking, "a strike is in progress")
      .field("shouldChase", &Chasing::shouldChase, "cleared by a strike and by the death")
      .field("isInLateUpdate", &Chasing::isInLateUpdate, "a slow destination refresh is waiting")
      .field("shouldUpdate", &Chasing::shouldUpdate, "cleared by the death: no more steps")
      .field("attackSound", &Chasing::attackSound, "played once at each strike")
      .field("deathSound", &Chasing::deathSound, "played once at the death")
      .field("origSpeed", &Chasing::origSpeed, "the agent's speed while a strike holds it still")
      .op("CheckAttack", &Chasing::CheckAttack)
      .op("LateDistanceUpdate", &Chasing::LateDistanceUpdate)
      .op("ResetAttacking", &Chasing::ResetAttacking)
      .op("RemoveGameObject", &Chasing::RemoveGameObject);
}

}  // namespace isledrop
