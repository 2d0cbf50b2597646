/*
 * Records where each camera holder rests, then on every shake overwrites its local position with
 * that rest position plus a random offset. The start step has to run before the first shake, or
 * the offsets are taken around the fields' earlier values.
 */
#include "weapons/camshake.h"

#include "platform/core/object.h"
#include "platform/core/random.h"

namespace isledrop {

void camshake::start() {
  if (const engine::SceneObject* holder = cameral.get()) startPosition = holder->transform().localPosition;
  if (const engine::SceneObject* holder = camerald.get()) sp2 = holder->transform().localPosition;
}

void camshake::shake() {
  jitter(cameral, startPosition);
  jitter(camerald, sp2);
}

void camshake::jitter(const engine::Ref<engine::SceneObject>& holder, engine::Vec3 rest) {
  // Each holder draws its own offset, so the two move independently. With piwer at 0.1 a holder
  // lands at most 0.1 from rest.
  if (engine::SceneObject* o = holder.get()) o->transform().localPosition = rest + random().insideUnitSphere() * piwer;
}

void registerCamshakeTypes(engine::TypeRegistry& registry) {
  registry.add<camshake>("camshake")
      .field("piwer", &camshake::piwer, "the jitter's radius, local units")
      .field("cameral", &camshake::cameral, "the first holder shaken")
      .field("camerald", &camshake::camerald, "the second holder shaken")
      .field("startPosition", &camshake::startPosition, "cameral's local rest position, taken before the first frame")
      .field("sp2", &camshake::sp2, "camerald's local rest position, taken before the first frame")
      .op("shake", &camshake::shake);
}

}  // namespace isledrop
