/*
 * Two separate reactions to landing: `land` asks the character controller every frame, while
 * `destroy` waits for a trigger contact.
 */
#include "skydrop/touchdown.h"

#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/character_controller.h"

namespace isledrop {

namespace {
// Differs in case from the "Player" that the parachute's triggers compare with.
constexpr std::string_view kGroundTag = "player";
constexpr float kParachuteRemoval = 1;  // seconds after touch-down
}  // namespace

void land::start() { cc = getComponent<engine::CharacterController>(); }

void land::update() {
  const engine::CharacterController* controller = cc.get();
  // A character without a controller never counts as landed.
  if (!controller || !controller->isGrounded()) return;
  engine::AudioSource* source = getComponent<engine::AudioSource>();
  // The `isPlaying` test keeps the sound from being restarted on every grounded frame.
  if (source && !source->isPlaying()) source->play();
}

void destroy::onTriggerEnter(engine::Collider& other) {
  if (other.tag() != kGroundTag) return;
  // The canopy stays in the scene for the delay.
  if (engine::SceneObject* canopy = parachute.get()) scene().destroy(*canopy, kParachuteRemoval);
}

void registerTouchdownTypes(engine::TypeRegistry& registry) {
  registry.add<land>("land").field("cc", &land::cc, "its own, taken before the first frame");
  registry.add<destroy>("destroy").field("parachute", &destroy::parachute, "removed a second after touch-down");
}

}  // namespace isledrop
