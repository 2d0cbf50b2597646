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
  transform().lookAt({at.x, transform().position().y, at.z});
}

void playerrotatesc::update() {
  pollPointers();
  turnWithDrag();
  blink();
}

void playerrotatesc::onPointerDown(const engine::PointerEvent& /*event*/) { ++held_; }

void playerrotatesc::onPointerUp(const engine::PointerEvent& /*event*/) { --held_; }

void playerrotatesc::turnWithDrag() {
  if (held_ <= 0) return;
  const float degrees = -(input().getAxis("Mouse X") * rotatespeedmodifier * kDragScale);
  transform().rotate(engine::kUp, degrees, engine::Space::Self);
}

void playerrotatesc::blink() {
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
  transform().setPosition(places[drawn - 1]);
  hasspawned = true;
}

}  // namespace isledrop
