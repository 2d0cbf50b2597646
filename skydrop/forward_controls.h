#pragma once
// The forward buttons of the way down. While one is held, the character speeds along its own
// forward axis, moved directly rather than through its controller, and its model holds the
// forward pose. `fallingcontrol` serves the free fall (14 units per second, "ffor"),
// `paracontrol` the glide under the parachute (20 units per second, "para2"). Both sit on the
// player character; the buttons' press and release call PointerDown and PointerUp.
#include "platform/core/component.h"

namespace isledrop {

class fallingcontrol : public engine::Component {
 public:
  bool parasprinting = false;           // the forward button is held
  engine::Ref<engine::SceneObject> mn;  // the character whose animator plays the forward pose

  void PointerDown() { parasprinting = true; }
  void PointerUp() { parasprinting = false; }

  void update() override;
};

class paracontrol : public engine::Component {
 public:
  bool parasprinting = false;           // the forward button is held
  engine::Ref<engine::SceneObject> mn;  // the character whose animator plays the forward pose
  float gv = 0;                         // not read by the glide

  void PointerDown() { parasprinting = true; }
  void PointerUp() { parasprinting = false; }

  void update() override;
};

void registerForwardControlTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
