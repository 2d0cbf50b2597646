#include "app/playground/walker.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"

namespace app {

namespace {
// A grounded walker still pushes down a little, so it follows a ramp down instead of
// stepping off into the air.
constexpr float kGroundedFallSpeed = -1.0f;
}  // namespace

void Walker::jump() {
  if (!grounded) return;
  verticalSpeed_ = jumpSpeed;
  ++jumps;
}

void Walker::update() {
  auto* body = getComponent<engine::CharacterController>();
  if (!body) return;
  const float dt = time().deltaTime();
  engine::Vec2 stick{0, 0};
  if (const engine::Joystick* j = joystick.get()) stick = {j->horizontal, j->vertical};

  if (grounded && verticalSpeed_ < 0) verticalSpeed_ = kGroundedFallSpeed;
  verticalSpeed_ += scene().settings.gravity.y * dt;
  const engine::Vec3 before = transform().position();
  body->move(engine::Vec3(stick.x * speed, verticalSpeed_, stick.y * speed) * dt);
  const engine::Vec3 step = transform().position() - before;
  distance += glm::length(engine::Vec2(step.x, step.z));
  grounded = body->isGrounded();
}

}  // namespace app
