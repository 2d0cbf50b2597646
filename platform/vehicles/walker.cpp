/*
 * Walks a character controller by joystick and keeps its own vertical speed for falling and
 * jumping. A jump only sets that speed; the next update() moves the body with it and refreshes
 * `grounded`.
 */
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

  // The sign test lets a new jump through: it starts while `grounded` is still true, and resetting
  // its positive speed would cancel it.
  if (grounded && verticalSpeed_ < 0) verticalSpeed_ = kGroundedFallSpeed;
  verticalSpeed_ += scene().settings.gravity.y * dt;
  const Vec3 before = transform().position();
  body->move(Vec3(stick.x * speed, verticalSpeed_, stick.y * speed) * dt);
  // Measured from where the body really went, not from the stick, so pushing against a wall adds
  // only the ground actually covered.
  const Vec3 step = transform().position() - before;
  distance += glm::length(Vec2(step.x, step.z));
  grounded = body->isGrounded();
}

void registerWalkerTypes(TypeRegistry& registry) {
  registry.add<Walker>("Walker")
      .field("joystick", &Walker::joystick, "the stick it walks by")
      .field("speed", &Walker::speed, "metres a second at full stick, along world X and Z")
      .field("jumpSpeed", &Walker::jumpSpeed, "metres a second upwards as a jump starts")
      .field("distance", &Walker::distance, "walked along the ground plane so far")
      .field("jumps", &Walker::jumps, "jumps begun so far")
      .field("grounded", &Walker::grounded, "as the last move left it")
      .op("Jump", &Walker::jump);
}

}  // namespace engine
