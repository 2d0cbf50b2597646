/*
 * Carries out the exit from the plane in one call, `planedetach`, which `mapopener` makes both for
 * a dive and for the forced exit. No flag here records that it ran: a second call would play the
 * sound again and turn the character back to the free-fall set, so the caller's `hassetjump` has
 * to keep it to one.
 */
#include "skydrop/gunpick.h"

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "player/stances.h"

namespace isledrop {

void gunpick::planedetach() {
  engine::setActive(man, true);
  engine::setActive(gun, true);
  // Skipped when `hobe` carries no `overr`; the appearance and the sounds still change.
  if (overr* sets = engine::componentOn<overr>(hobe)) sets->set(stance::freeFall);
  if (engine::AudioSource* source = asd.get()) source->playOneShot(detach);
  engine::setActive(planeaudiocontainer, false);
  // The wind has no end here; `para::paradeploy` switches off its own `fallingsoundcontainer`.
  engine::setActive(fallingsoundcontainer, true);
}

void registerGunpickTypes(engine::TypeRegistry& registry) {
  registry.add<gunpick>("gunpick")
      .field("gun", &gunpick::gun, "shown at the exit")
      .field("man", &gunpick::man, "the player character's body, shown at the exit")
      .field("hobe", &gunpick::hobe, "carries the character's overr")
      .field("plantrigger", &gunpick::plantrigger, "not read by the exit")
      .field("paradepbtn", &gunpick::paradepbtn, "not read by the exit")
      .field("detachbtn", &gunpick::detachbtn, "not read by the exit")
      .field("camerad", &gunpick::camerad, "not read by the exit")
      .field("plantrige", &gunpick::plantrige, "not read by the exit")
      .field("planedetachtime", &gunpick::planedetachtime, "not read by the exit")
      .field("detach", &gunpick::detach, "the exit sound")
      .field("asd", &gunpick::asd, "plays the exit sound")
      .field("planeaudiocontainer", &gunpick::planeaudiocontainer, "the plane's sound, switched off at the exit")
      .field("fallingsoundcontainer", &gunpick::fallingsoundcontainer, "the free-fall wind, switched on at the exit")
      .op("planedetach", &gunpick::planedetach);
}

}  // namespace isledrop
