/*
 * Places cars at random when play starts: carspawn switches on one of two cars, and carspawnerrr
 * moves its own object to one of five places.
 */
#include "vehicles/car_spawn.h"

#include "platform/core/object.h"
#include "platform/core/random.h"

namespace isledrop {

void carspawn::start() { randomm = static_cast<float>(random().wholeNumber(2)); }

void carspawn::update() {
  // The draw is a whole number kept in a float, so the comparison is exact. The car not drawn is
  // left as the scene has it, not switched off.
  if (randomm == 1) engine::setActive(firstcar, true);
  if (randomm == 2) engine::setActive(sceondcar, true);
}

void carspawnerrr::start() {
  // A scene can set this flag to keep the car where it stands.
  if (hasspawned) return;
  randomm = static_cast<float>(random().wholeNumber(5));
  const engine::Vec3 places[] = {firstpos, secpos, thipos, fortpos, fiftpos};
  // Draws count from 1 and the array from 0: a 4 gives places[3], which is fortpos. The draw's
  // limit must match the array's length.
  transform().setPosition(places[static_cast<int>(randomm) - 1]);
  hasspawned = true;
}

void registerCarSpawnTypes(engine::TypeRegistry& registry) {
  registry.add<carspawn>("carspawn")
      .field("randomm", &carspawn::randomm, "the draw, 1 or 2, made before the first frame")
      .field("firstcar", &carspawn::firstcar, "active every frame while the draw is 1")
      .field("sceondcar", &carspawn::sceondcar, "active every frame while the draw is 2");
  registry.add<carspawnerrr>("carspawnerrr")
      .field("firstpos", &carspawnerrr::firstpos, "world position for a draw of 1")
      .field("secpos", &carspawnerrr::secpos, "for a draw of 2")
      .field("thipos", &carspawnerrr::thipos, "for a draw of 3")
      .field("fortpos", &carspawnerrr::fortpos, "for a draw of 4")
      .field("fiftpos", &carspawnerrr::fiftpos, "for a draw of 5")
      .field("hasspawned", &carspawnerrr::hasspawned, "the car has been moved: it moves only once")
      .field("randomm", &carspawnerrr::randomm, "the draw, 1 to 5, made before the first frame");
}

}  // namespace isledrop
