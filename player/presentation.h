#pragma once
// Small helpers of the character's presentation: `yaxis` keeps an object turned upright
// towards "remy", `playerrotatesc` is the preview model the player turns by dragging (with a
// blinking light), and `anywherebtn` moves its object to one of five set places.
#include "platform/core/math.h"
#include "platform/ui/pointer_area.h"

namespace isledrop {

class yaxis : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> player;  // "remy", found at start

  void start() override;
  void update() override;
};

// Our engine has no screen-to-collider picking: the preview's pointer area is the screen
// rectangle its collider covers, set in the scene data.
class playerrotatesc : public engine::PointerArea {
 public:
  float rotatespeedmodifier = 0.1f;       // scales the drag ("Mouse X") into the preview's turn
  engine::Ref<engine::SceneObject> ligh;  // the blinking light
  float nx = 1;                           // blink countdown, in seconds; the light is on from 0.5 down

  void update() override;

 protected:
  void onPointerDown(const engine::PointerEvent& event) override;
  void onPointerUp(const engine::PointerEvent& event) override;

 private:
  void turnWithDrag();
  void blink();

  int held_ = 0;  // pointers pressed on the area and not yet lifted
};

class anywherebtn : public engine::Component {
 public:
  engine::Vec3 firstpos{0, 0, 0};  // the first place, drawn as 1
  engine::Vec3 secpos{0, 0, 0};    // the second place, drawn as 2
  engine::Vec3 thipos{0, 0, 0};    // the third place, drawn as 3
  engine::Vec3 fortpos{0, 0, 0};   // the fourth place, drawn as 4
  engine::Vec3 fiftpos{0, 0, 0};   // the fifth place, drawn as 5
  bool hasspawned = false;         // transfform has moved the object
  float randomm = 0;               // the last number drawn, 1 to 5

  void transfform();
};

void registerPresentationTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
