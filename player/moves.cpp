/*
 * Two independent moves driven by small state flags. The landing logic compares the controller's
 * ground contact with a downward ray every frame: the first contact switches the scene from sky
 * drop to ground play, and later deep drops play a fall that ends in a roll. The leaning logic
 * turns its own transform by relative steps, so its flags must match the rotation already applied.
 * Scene objects are reached through references, and a missing component skips just its own step.
 */
#include "player/moves.h"

#include "core/soundfilesmanage.h"
#include "platform/animation/animator.h"
#include "platform/physics/physics.h"
#include "player/playermovement.h"
#include "player/stances.h"

namespace isledrop {

namespace {
// The ray starts slightly above the object's position, so that ground exactly at that height is
// still below the start. With a length of 2 it reaches 1.95 below the position.
constexpr float kRayLift = 0.05f;
constexpr float kFallHeight = 2;  // a drop deeper than this, from the ray's start, is a fall
constexpr float kLean = 25;
}  // namespace

void roll::update() {
  // Two different questions: the ray asks whether ground is near below this object, while
  // isGrounded tells whether man's controller is touching it.
  const bool ground = groundBelow();
  cc = engine::componentOn<engine::CharacterController>(man);
  engine::CharacterController* controller = cc.get();
  if (!controller) return;
  const bool grounded = controller->isGrounded();
  // firstland starts true, which also holds back both fall branches below. The sky drop itself
  // therefore never sets algaflying, and its landing roll comes from firstlandi.
  if (grounded && firstland) {
    firstland = false;
    firstlandi();
  }
  // Runs on each airborne frame with no ground in the ray's reach. Once ground comes within reach
  // the state is no longer requested, but algaflying stays set until contact. A hop that keeps
  // ground within reach never sets it and lands without a roll.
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
  // Does not touch firstland itself; update clears it before calling, so the switch happens at one
  // landing and not on every grounded frame.
  engine::setActive(maincamera, true);
  playOnMan("roll");
  for (const auto* skyObject : {&para, &dc, &cube, &pc}) engine::setActive(*skyObject, false);
  engine::setActive(airdrop, true);
  engine::setActive(enemycomer, true);
  if (overr* sets = engine::componentOn<overr>(emni)) sets->set(stance::standing);
  if (PlayerMovement* pm = engine::componentOn<PlayerMovement>(player)) {
    pm->normalspeed();
    pm->PointerUp();
    // Turns root motion back on, which the parachute methods of PlayerMovement turn off.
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
  // From a left lean of +25 the step is -50, giving -25; from neutral it is -25. When already
  // leaning right neither branch runs, so repeated calls do not tip the rig further.
  if (leftprk)
    lean(-2 * kLean);
  else if (!rigpek)
    lean(-kLean);
  leftprk = false;
  rigpek = true;
}

void peeki::lefttpeek() {
  // The mirror case: -25 plus 50 gives +25, neutral goes to +25, and an existing left lean stays.
  if (rigpek)
    lean(2 * kLean);
  else if (!leftprk)
    lean(kLean);
  leftprk = true;
  rigpek = false;
}

void peeki::norpeek() {
  lean(normalp);
  // The flags must still hold the old lean here, so they are cleared last. At most one is set, and
  // its lean is undone by the opposite step: -25 plus 25 is 0.
  if (rigpek) lean(kLean);
  if (leftprk) lean(-kLean);
  leftprk = false;
  rigpek = false;
}

// Self space rolls about the rig's own forward axis, so the lean is the same whichever way the
// character faces.
void peeki::lean(float degrees) { transform().rotate(engine::kForward, degrees, engine::Space::Self); }

void registerMoveTypes(engine::TypeRegistry& registry) {
  registry.add<roll>("roll")
      .field("dc", &roll::dc, "a sky-drop object, hidden at the first landing")
      .field("cube", &roll::cube, "a sky-drop object, hidden at the first landing")
      .field("para", &roll::para, "the parachute, hidden at the first landing")
      .field("maincamera", &roll::maincamera, "shown at the first landing")
      .field("man", &roll::man, "the model: animator, character controller, sound board")
      .field("pc", &roll::pc, "a sky-drop object, hidden at the first landing")
      .field("enemycomer", &roll::enemycomer, "the enemies' arrival, shown at the first landing")
      .field("airdrop", &roll::airdrop, "the airdrops, shown at the first landing")
      .field("emni", &roll::emni, "carries the overr")
      .field("player", &roll::player, "carries the PlayerMovement")
      .field("cc", &roll::cc, "man's, taken every frame")
      .field("firstland", &roll::firstland, "the sky drop has not touched down yet")
      .field("paraspbtn", &roll::paraspbtn, "the parachute's sprint button, hidden at the first landing")
      .field("dancebtn", &roll::dancebtn, "a ground control, shown at the first landing")
      .field("crouchb", &roll::crouchb, "a ground control, shown at the first landing")
      .field("proneb", &roll::proneb, "a ground control, shown at the first landing")
      .field("scb", &roll::scb, "a ground control, shown at the first landing")
      .field("jumpbtn", &roll::jumpbtn, "a ground control, shown at the first landing")
      .field("dancebtn1", &roll::dancebtn1, "a ground control, shown at the first landing")
      .field("crouchb1", &roll::crouchb1, "a ground control, shown at the first landing")
      .field("proneb1", &roll::proneb1, "a ground control, shown at the first landing")
      .field("scb1", &roll::scb1, "a ground control, shown at the first landing")
      .field("jumpbtn1", &roll::jumpbtn1, "a ground control, shown at the first landing")
      .field("healthbarcan", &roll::healthbarcan, "the health bar's canvas, shown at the first landing")
      .field("extrar", &roll::extrar, "a ground panel, shown at the first landing")
      .field("algaflying", &roll::algaflying, "a stylish fall is in progress")
      .field("man1", &roll::man1, "not read by the moves")
      .field("playerer", &roll::playerer, "not read by the moves")
      .op("firstlandi", &roll::firstlandi);
  // Only the three whole moves are registered as operations; a bare lean would turn the rig
  // without updating the flags.
  registry.add<peeki>("peeki")
      .field("rightpeek", &peeki::rightpeek, "not read by the lean")
      .field("leftpeek", &peeki::leftpeek, "not read by the lean")
      .field("normalp", &peeki::normalp, "degrees of extra roll on returning to neutral")
      .field("leftprk", &peeki::leftprk, "leaning left")
      .field("rigpek", &peeki::rigpek, "leaning right")
      .field("ispeeking", &peeki::ispeeking, "not read by the lean")
      .op("rigtpeek", &peeki::rigtpeek)
      .op("lefttpeek", &peeki::lefttpeek)
      .op("norpeek", &peeki::norpeek);
}

}  // namespace isledrop
