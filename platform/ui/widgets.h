#pragma once
// Interface widgets driven by touches, the input script or the autopilot.
#include <vector>

#include "platform/core/component.h"

namespace engine {

// An on-screen button: press and release call the operations bound in the scene file.
class Button : public Component {
 public:
  std::vector<Binding> onPress;
  std::vector<Binding> onRelease;
  bool interactable = true;
  bool pressed = false;

  void press();
  void release();
};

// A virtual joystick; horizontal and vertical run from -1 to 1.
class Joystick : public Component {
 public:
  float horizontal = 0;
  float vertical = 0;

  void set(Vec2 value);
};

}  // namespace engine
