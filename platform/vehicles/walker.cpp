#include "platform/vehicles/walker.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/schema.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"

namespace engine {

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
  auto* body = getComponent<CharacterController>();
  if (!body) return;
  const float dt = time().deltaTime();
  Vec2 stick{0, 0};
  if (const Joystick* j = joystick.get()) stick = {j->horizontal, j->vertical};

  if (grounded && verticalSpeed_ < 0) verticalSpeed_ = kGroundedFallSpeed;
  verticalSpeed_ += scene().settings.gravity.y * dt;
  const Vec3 before = transform().position();
  body->move(Vec3(stick.x * speed, verticalSpeed_, stick.y * speed) * dt);
  const Vec3 step = transform().position() - before;
  distance += glm::length(Vec2(step.x, step.z));
  grounded = body->isGrounded();
}

void registerWalkerType(TypeRegistry& registry) {
  registry.add<Walker>("Walker")
      .field("joystick", &Walker::joystick)
      .field("speed", &Walker::speed)
      .field("jumpSpeed", &Walker::jumpSpeed)
      .field("distance", &Walker::distance)
      .field("jumps", &Walker::jumps)
      .field("grounded", &Walker::grounded)
      .op("Jump", &Walker::jump);
}

}  // namespace engine
