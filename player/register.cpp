#include "player/register.h"

#include "core/health_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/widgets.h"
#include "player/footstep_register.h"
#include "player/hazards.h"
#include "player/playerhealth.h"
#include "player/playermovement.h"
#include "player/stance_register.h"

namespace isledrop {

namespace {

void registerMovement(engine::TypeRegistry& registry) {
  registry.add<PlayerMovement>("PlayerMovement")
      .field("mJoystick", &PlayerMovement::mJoystick)
      .field("mCharacterController", &PlayerMovement::mCharacterController)
      .field("mAnimator", &PlayerMovement::mAnimator)
      .field("mWalkSpeed", &PlayerMovement::mWalkSpeed)
      .field("mRunSpeed", &PlayerMovement::mRunSpeed)
      .field("mRotationSpeed", &PlayerMovement::mRotationSpeed)
      .field("mGravity", &PlayerMovement::mGravity)
      .field("prone", &PlayerMovement::prone)
      .field("crouch", &PlayerMovement::crouch)
      .field("paratrig", &PlayerMovement::paratrig)
      .field("paradebtn", &PlayerMovement::paradebtn)
      .field("parasprbtn", &PlayerMovement::parasprbtn)
      .field("mFollowCameraForward", &PlayerMovement::mFollowCameraForward)
      .field("mTurnRate", &PlayerMovement::mTurnRate)
      .field("mVelocity", &PlayerMovement::mVelocity)
      .field("jakichu", &PlayerMovement::jakichu)
      .field("freecam", &PlayerMovement::freecam)
      .field("player", &PlayerMovement::player)
      .field("jumpcon", &PlayerMovement::jumpcon)
      .field("hoyeja", &PlayerMovement::hoyeja)
      .field("applygravity", &PlayerMovement::applygravity)
      .field("gra", &PlayerMovement::gra)
      .field("animator", &PlayerMovement::animator)
      .field("animhik", &PlayerMovement::animhik)
      .field("animhikk", &PlayerMovement::animhikk)
      .op("crouchspeed", &PlayerMovement::crouchspeed)
      .op("pronespeed", &PlayerMovement::pronespeed)
      .op("normalspeed", &PlayerMovement::normalspeed)
      .op("divespeed", &PlayerMovement::divespeed)
      .op("paraspeed", &PlayerMovement::paraspeed)
      .op("hokenere", &PlayerMovement::hokenere)
      .op("hoyegele", &PlayerMovement::hoyegele)
      .op("hoyegel", &PlayerMovement::hoyegel)
      .op("rotate", &PlayerMovement::rotate)
      .op("PointerDown", &PlayerMovement::PointerDown)
      .op("PointerUp", &PlayerMovement::PointerUp);
  registry.add<script>("script")
      .field("sprinting", &script::sprinting)
      .field("man", &script::man)
      .field("sprintspeed", &script::sprintspeed)
      .field("btn", &script::btn)
      .field("cc", &script::cc)
      .op("PointerDown", &script::PointerDown)
      .op("PointerUp", &script::PointerUp)
      .op("sprint", &script::sprint);
}

void registerHealth(engine::TypeRegistry& registry) {
  registry.add<playerhealth>("playerhealth")
      .field("animator", &playerhealth::animator)
      .field("health", &playerhealth::health)
      .field("isPlayer", &playerhealth::isPlayer)
      .field("removeColliderOnDeath", &playerhealth::removeColliderOnDeath)
      .field("referer", &playerhealth::referer)
      .field("damageFactor", &playerhealth::damageFactor)
      .field("healthText", &playerhealth::healthText)
      .field("playerr", &playerhealth::playerr)
      .field("Coffinscreen", &playerhealth::Coffinscreen)
      .field("isdeadnow", &playerhealth::isdeadnow)
      .field("uhwkorbe", &playerhealth::uhwkorbe)
      .field("uhwkora", &playerhealth::uhwkora)
      .field("deadanimplayer", &playerhealth::deadanimplayer)
      .field("iscar", &playerhealth::iscar)
      .op("ApplyDamage", &playerhealth::ApplyDamage)
      .op("SetHealth", &playerhealth::SetHealth)
      .op("watchedvideo", &playerhealth::watchedvideo)
      .op("hos", &playerhealth::hos);
  registry.add<healthbar>("healthbar")
      .field("Healthbar", &healthbar::Healthbar)
      .field("currenthealth", &healthbar::currenthealth)
      .field("maxhealth", &healthbar::maxhealth)
      .field("player", &healthbar::player);
}

void registerHazards(engine::TypeRegistry& registry) {
  registry.add<wateranim>("wateranim")
      .field("speedx", &wateranim::speedx)
      .field("speedy", &wateranim::speedy)
      .field("curx", &wateranim::curx)
      .field("cury", &wateranim::cury);
  registry.add<ccc>("ccc").field("car", &ccc::car);
}

}  // namespace

void registerPlayerTypes(engine::TypeRegistry& registry) {
  registerMovement(registry);
  registerHealth(registry);
  registerHazards(registry);
  registerFootstepTypes(registry);
  registerStanceTypes(registry);
}

}  // namespace isledrop
