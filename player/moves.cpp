#include "player/moves.h"

#include "core/soundfilesmanage.h"
#include "platform/animation/animator.h"
#include "platform/physics/physics.h"
#include "player/playermovement.h"
#include "player/stances.h"

namespace isledrop {

namespace {
constexpr float kRayLift = 0.05f;
constexpr float kFallHeight = 2;  // a drop deeper than this, from the ray's start, is a fall
constexpr float kLean = 25;
}  // namespace

void roll::update() {
  const bool ground = groundBelow();
  cc = engine::componentOn<engine::CharacterController>(man);
  engine::CharacterController* controller = cc.get();
  if (!controller) return;
  const bool grounded = controller->isGrounded();
  if (grounded && firstland) {
    firstland = false;
    firstlandi();
  }
  if (!grounded && !ground && !firstland) {
    playOnMan("stylefall");
    algaflying = true;
  }
  if (grounded && !firstland && algaflying) {
    playOnMan("roll");
    algaflying = false;
    landsound();
  }
}

void roll::firstlandi() {
  engine::setActive(maincamera, true);
  playOnMan("roll");
  for (const auto* skyObject : {&para, &dc, &cube, &pc}) engine::setActive(*skyObject, false);
  engine::setActive(airdrop, true);
  engine::setActive(enemycomer, true);
  if (overr* sets = engine::componentOn<overr>(emni)) sets->set(stance::standing);
  if (PlayerMovement* pm = engine::componentOn<PlayerMovement>(player)) {
    pm->normalspeed();
    pm->PointerUp();
    pm->hoyegele();
  }
  engine::setActive(paraspbtn, false);
  for (const auto* control : {&dancebtn, &crouchb, &proneb, &jumpbtn, &scb, &dancebtn1, &crouchb1, &proneb1, &jumpbtn1,
                              &scb1, &healthbarcan, &extrar})
    engine::setActive(*control, true);
  landsound();
}

bool roll::groundBelow() {
  engine::RayHit hit;
  const engine::Vec3 origin = transform().position() + engine::Vec3{0, kRayLift, 0};
  return engine::Physics::raycast(scene(), origin, {0, -1, 0}, hit, kFallHeight);
}

void roll::playOnMan(const char* state) {
  if (auto* animator = engine::componentOn<engine::Animator>(man)) animator->play(state);
}

void roll::landsound() {
  if (auto* board = engine::componentOn<soundfilesmanage>(man)) board->landsound();
}

void peeki::rigtpeek() {
  if (leftprk)
    lean(-2 * kLean);
  else if (!rigpek)
    lean(-kLean);
  leftprk = false;
  rigpek = true;
}

void peeki::lefttpeek() {
  if (rigpek)
    lean(2 * kLean);
  else if (!leftprk)
    lean(kLean);
  leftprk = true;
  rigpek = false;
}

void peeki::norpeek() {
  lean(normalp);
  if (rigpek) lean(kLean);
  if (leftprk) lean(-kLean);
  leftprk = false;
  rigpek = false;
}

void peeki::lean(float degrees) { transform().rotate(engine::kForward, degrees, engine::Space::Self); }

}  // namespace isledrop
