#pragma once
// A stand-in for a player in engine scenes (the physics playground, the horde arena): walks its character controller by
// a virtual joystick, falls under the scene's gravity and jumps when asked (a button binds `Jump`).
#include "platform/core/component.h"
#include "platform/ui/widgets.h"

namespace engine {

class Walker : public Component {
 public:
  Ref<Joystick> joystick;  // the stick it walks by
  float speed = 4;         // metres a second at full stick, along world X and Z
  float jumpSpeed = 5;     // metres a second upwards as a jump starts
  float distance = 0;      // walked along the ground plane so far
  int jumps = 0;           // jumps begun so far
  bool grounded = false;   // as the last move left it

  void jump();
  void update() override;

 private:
  float verticalSpeed_ = 0;
};

void registerWalkerTypes(TypeRegistry& registry);

}  // namespace engine
