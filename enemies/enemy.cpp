/*
 * Runs a bot's walking as a tick that repeats each second instead of a per-frame update. A living
 * bot first chases, unless it is already standing, then decides by distance whether to stand or
 * walk, then turns; gravity comes last. The attacking flag carries the standing state from one
 * tick to the next and decides whether the chase step is skipped. A step that returns false ends
 * the tick at once, gravity included.
 */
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
  // Scheduled by name, so kHos has to match the operation name registered for hos at the end of
  // the file.
  invoke(kHos, 1);
  player = scene().find("remy");
  takeOwnParts();

  const HealthManager* health = engine::componentOn<HealthManager>(enem);
  // Without a HealthManager on enem the bot does nothing this tick, not even fall.
  if (!health) return;
  // A dead bot neither walks, stands nor turns; only its gravity goes on.
  if (health->health > 0) {
    // A standing bot skips the chase, which would switch its agent back on. With MinDist 30 and
    // the player moving from 28 to 33 metres away, this tick just clears attacking in standOrWalk;
    // the next one chases again.
    if (!attacking && !chase()) return;
    const SceneObject* target = Player.get();
    if (!target) return;
    if (!standOrWalk(*target)) return;
    const float d = distanceBetween(object(), *target);
    // This second turn matters within MinDist, where standOrWalk has looked straight at the
    // player: at 3 metres it replaces that tilted look with a level one. A distance of zero is
    // left out because it gives no direction to face.
    if (d < kFacingRange && d > 0) facePlayer(*target);
  }
  if (gravity) fall();
}

// Refreshed at every tick, so a part added or removed during play is noticed at the next one.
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
  // Set once per tick, so the agent heads for where the player stood up to a second ago.
  agent->setDestination(target->transform().position());
  engine::Animator* animator = engine::componentOn<engine::Animator>(bot);
  // The agent is already on its way here. A missing animator therefore does not stop the walk, but
  // it ends the tick before the standing check, the turn and the gravity.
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
    // On the tick that brings the bot into range, chase has just enabled the agent, and this
    // switches it off again. It then stays off until a later chase.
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
  // With lookDist 5, a player 12 metres away and higher up makes the bot tilt upward. At 4 metres
  // the aim point takes the bot's own height, so it turns without tilting.
  if (distanceBetween(object(), target) > static_cast<float>(lookDist)) {
    transform().lookAt(target.transform().position());
    return;
  }
  // The near case aims at player, found by name each tick, while the far case aims at the target
  // passed in from Player. If "remy" is missing, the near turn is skipped.
  const SceneObject* remy = player.get();
  if (!remy) return;
  const Vec3 at = remy->transform().position();
  transform().lookAt({at.x, transform().position().y, at.z});
}

// Once a tick, with the frame time of the tick's frame: a slow fall by design.
void enemy::fall() {
  const float dt = time().deltaTime();
  // With Gravity at -30 and a frame of 0.02 s, one tick adds -0.6 to the vertical speed, and the
  // move below shifts the body by 0.012 metres on the first tick.
  mVelocity.y += Gravity * dt;
  engine::CharacterController* body = cc.get();
  if (!body) return;
  body->move(mVelocity * dt);
  // Checked after the move, so that it reflects the contact this step made. Without the reset,
  // speed would build up while the bot stands, and it would drop fast on leaving a ledge.
  if (body->isGrounded() && mVelocity.y < 0) mVelocity.y = 0;
}

void registerWalkerTypes(engine::TypeRegistry& registry) {
  // Some names differ only by case and are separate fields: Player and player are two references,
  // and Gravity is the acceleration while gravity is the switch.
  registry.add<enemy>("enemy")
      .field("AttackTrigger2", &enemy::AttackTrigger2, "not read by the walker")
      .field("Player", &enemy::Player, "the destination and the facing target")
      .field("MoveSpeed", &enemy::MoveSpeed, "not read: the agent's own speed is used")
      .field("MaxDist", &enemy::MaxDist, "not read by the walker")
      .field("MinDist", &enemy::MinDist, "metres; within it the bot stands facing the player")
      .field("fireDist", &enemy::fireDist, "not read by the walker")
      .field("RB", &enemy::RB, "the bot's own, taken at every tick; not otherwise used")
      .field("cc", &enemy::cc, "the bot's own, taken at every tick; moved by the gravity step")
      .field("bot", &enemy::bot, "the body whose animator plays \"runfr\"")
      .field("lookDist", &enemy::lookDist, "metres; within it the bot turns level only")
      .field("player", &enemy::player, "\"remy\", found at every tick: the level facing point")
      .field("enem", &enemy::enem, "carries the bot's HealthManager; a dead bot only falls")
      .field("mVelocity", &enemy::mVelocity, "gravity's, metres per second; only y changes")
      .field("Gravity", &enemy::Gravity, "metres per second squared")
      .field("gravity", &enemy::gravity, "the gravity step runs; a helicopter's health sets it at its death")
      .field("enemthi", &enemy::enemthi, "the bot's own, taken at every tick: walks the bot")
      .field("a", &enemy::a, "not read by the walker")
      .field("b", &enemy::b, "not read by the walker")
      .field("c", &enemy::c, "not read by the walker")
      .field("d", &enemy::d, "not read by the walker")
      .field("e", &enemy::e, "not read by the walker")
      .field("f", &enemy::f, "not read by the walker")
      .field("g", &enemy::g, "not read by the walker")
      .field("h", &enemy::h, "not read by the walker")
      .field("i", &enemy::i, "not read by the walker")
      .field("j", &enemy::j, "not read by the walker")
      .field("transpos", &enemy::transpos, "not read by the walker")
      .field("ITP", &enemy::ITP, "set while chasing or standing; not read")
      .field("isattackng", &enemy::isattackng, "the gunner bot's: true after a gun hit, false after a grenade")
      .field("isattacked", &enemy::isattacked, "not read by the walker")
      .field("shouldrun", &enemy::shouldrun, "set while chasing or standing; not read")
      .field("kotodur", &enemy::kotodur, "not read by the walker")
      .field("kotokach", &enemy::kotokach, "not read by the walker")
      .field("attacking", &enemy::attacking, "standing within MinDist")
      .op("hos", &enemy::hos);
}

}  // namespace isledrop
