/*
 * Runs three components that share no state. One aims its object at a target looked up at start;
 * another polls its pointers, turns with the drag and then advances a blink countdown, all in its
 * frame update. The third moves its object to a drawn place when its operation is called.
 */
#include "player/presentation.h"

#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace isledrop {

namespace {
// The turn takes "Mouse X" as degrees and scales it by the degree-to-radian factor once more,
// which keeps the preview's turn gentle.
constexpr float kDragScale = 0.017453292f;
constexpr float kLightOnAtMost = 0.5f;  // the light is on while the countdown is at or below this
}  // namespace

void yaxis::start() { player = scene().find("remy"); }

void yaxis::update() {
  engine::SceneObject* target = player.get();
  if (!target) return;
  const engine::Vec3 at = target->transform().position();
  // The target's height is replaced by the object's own so the aim stays level: from height 2, a
  // target at (3, 0, 4) is looked at as (3, 2, 4).
  transform().lookAt({at.x, transform().position().y, at.z});
}

void playerrotatesc::update() {
  pollPointers();
  turnWithDrag();
  blink();
}

// A count rather than a flag keeps the drag going when one of two pressed pointers lifts.
void playerrotatesc::onPointerDown(const engine::PointerEvent& /*event*/) { ++held_; }

void playerrotatesc::onPointerUp(const engine::PointerEvent& /*event*/) { --held_; }

void playerrotatesc::turnWithDrag() {
  if (held_ <= 0) return;
  // The turn runs against the sign of the axis: a reading of 10 with the default modifier 0.1
  // gives about -0.017 degrees.
  const float degrees = -(input().getAxis("Mouse X") * rotatespeedmodifier * kDragScale);
  transform().rotate(engine::kUp, degrees, engine::Space::Self);
}

void playerrotatesc::blink() {
  // Restarting before the light test keeps the light off for this frame, since 1 is above the
  // threshold. Any overshoot below zero is dropped.
  if (nx <= 0) {
    nx = 1;
    engine::setActive(ligh, false);
  }
  if (nx >= 0 && nx <= kLightOnAtMost) engine::setActive(ligh, true);
  nx -= time().deltaTime();
}

void anywherebtn::transfform() {
  const engine::Vec3 places[] = {firstpos, secpos, thipos, fortpos, fiftpos};
  const int drawn = random().wholeNumber(5);
  randomm = static_cast<float>(drawn);
  // Draws run from 1 to 5 and the array from 0, so a draw of 3 picks thipos.
  transform().setPosition(places[drawn - 1]);
  hasspawned = true;
}

void registerPresentationTypes(engine::TypeRegistry& registry) {
  registry.add<yaxis>("yaxis").field("player", &yaxis::player, "\"remy\", found at start");
  // The pointer area's rectangle stands for the preview's collider on screen.
  registry.add<playerrotatesc>("playerrotatesc")
      .base<engine::PointerArea>()
      .field("rotatespeedmodifier", &playerrotatesc::rotatespeedmodifier,
             "scales the drag (\"Mouse X\") into the preview's turn")
      .field("ligh", &playerrotatesc::ligh, "the blinking light")
      .field("nx", &playerrotatesc::nx, "blink countdown, in seconds; the light is on from 0.5 down");
  registry.add<anywherebtn>("anywherebtn")
      .field("firstpos", &anywherebtn::firstpos, "the first place, drawn as 1")
      .field("secpos", &anywherebtn::secpos, "the second place, drawn as 2")
      .field("thipos", &anywherebtn::thipos, "the third place, drawn as 3")
      .field("fortpos", &anywherebtn::fortpos, "the fourth place, drawn as 4")
      .field("fiftpos", &anywherebtn::fiftpos, "the fifth place, drawn as 5")
      .field("hasspawned", &anywherebtn::hasspawned, "transfform has moved the object")
      .field("randomm", &anywherebtn::randomm, "the last number drawn, 1 to 5")
      .op("transfform", &anywherebtn::transfform);
}

}  // namespace isledrop
