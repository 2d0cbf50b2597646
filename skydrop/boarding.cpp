/*
 * Parents the rider to this object once, at start; passing false keeps its local pose, which then
 * counts from the seat.
 */
#include "skydrop/boarding.h"

#include "platform/core/object.h"

namespace isledrop {

void Boarding::start() {
  if (engine::SceneObject* aboard = rider.get()) aboard->setParent(&object(), false);
}

void registerBoardingTypes(engine::TypeRegistry& registry) {
  registry.add<Boarding>("Boarding")
      .field("rider", &Boarding::rider, "put under the seat at its start; nothing happens without one");
}

}  // namespace isledrop
