#pragma once
// Where the cars stand this match: `carspawn` switches on one of two parked cars, and
// `carspawnerrr` puts the car it sits on at one of five places, both drawn from the scene's
// seeded random source before the first frame.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isledrop {

class carspawn : public engine::Component {
 public:
  float randomm = 0;                           // the draw, 1 or 2, made before the first frame
  engine::Ref<engine::SceneObject> firstcar;   // active every frame while the draw is 1
  engine::Ref<engine::SceneObject> sceondcar;  // active every frame while the draw is 2

  void start() override;
  void update() override;
};

class carspawnerrr : public engine::Component {
 public:
  engine::Vec3 firstpos{0, 0, 0};  // world position for a draw of 1
  engine::Vec3 secpos{0, 0, 0};    // for a draw of 2
  engine::Vec3 thipos{0, 0, 0};    // for a draw of 3
  engine::Vec3 fortpos{0, 0, 0};   // for a draw of 4
  engine::Vec3 fiftpos{0, 0, 0};   // for a draw of 5
  bool hasspawned = false;         // the car has been moved: it moves only once
  float randomm = 0;               // the draw, 1 to 5, made before the first frame

  void start() override;
};

void registerCarSpawnTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
