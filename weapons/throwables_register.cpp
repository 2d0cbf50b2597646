/*
 * Registers the launchers, their counters and the exploding projectiles, so that their fields and
 * operations can be reached by name. One entry point runs three local helpers, one for each group.
 * The groups meet at run time: the launchers' operations lower the `gv` of a `grenadevalue`. Here
 * each type is described on its own, by strings paired with member pointers.
 */
#include "weapons/throwables_register.h"

#include "platform/core/object.h"
#include "platform/core/schema.h"
#include "platform/ui/widgets.h"
#include "weapons/explosives.h"
#include "weapons/item_counters.h"
#include "weapons/throwables.h"

namespace isledrop {

namespace {

// Covers every public field of both launchers. Their `update` is an override of the component and
// is not registered as an operation.
void registerLaunchers(engine::TypeRegistry& registry) {
  registry.add<grenadethrow>("grenadethrow")
      .field("Spwanpoint", &grenadethrow::Spwanpoint)
      .field("grenadepr", &grenadethrow::grenadepr)
      .field("throwforce", &grenadethrow::throwforce)
      .field("man", &grenadethrow::man)
      .field("Gb", &grenadethrow::Gb)
      .field("grenaden", &grenadethrow::grenaden)
      .field("rpf", &grenadethrow::rpf)
      .field("hi", &grenadethrow::hi)
      .field("gnshowoff", &grenadethrow::gnshowoff)
      .op("launch", &grenadethrow::launch)
      .op("rpggf", &grenadethrow::rpggf)
      .op("PointerDown", &grenadethrow::PointerDown)
      .op("PointerUp", &grenadethrow::PointerUp);
  // Has no counterpart to `rpggf`, because a rocket's `launch` lowers the counter itself.
  registry.add<rpgthrow>("rpgthrow")
      .field("Spwanpoint", &rpgthrow::Spwanpoint)
      .field("grenadepr", &rpgthrow::grenadepr)
      .field("throwforce", &rpgthrow::throwforce)
      .field("man", &rpgthrow::man)
      .field("Rg", &rpgthrow::Rg)
      .field("RpgN", &rpgthrow::RpgN)
      .field("rpc", &rpgthrow::rpc)
      .field("hi", &rpgthrow::hi)
      .field("idj", &rpgthrow::idj)
      .field("player", &rpgthrow::player)
      .op("launch", &rpgthrow::launch);
}

// `cutfloat` is registered on both counter types, each time with that type's own method.
void registerCounters(engine::TypeRegistry& registry) {
  registry.add<grenadevalue>("grenadevalue")
      .field("gv", &grenadevalue::gv)
      .field("btn", &grenadevalue::btn)
      .field("rpg", &grenadevalue::rpg)
      .field("gvf", &grenadevalue::gvf)
      .field("rpf", &grenadevalue::rpf)
      .field("rpgtext", &grenadevalue::rpgtext)
      .field("remy", &grenadevalue::remy)
      .op("cutfloat", &grenadevalue::cutfloat)
      .op("rpgf", &grenadevalue::rpgf)
      .op("healthplus", &grenadevalue::healthplus);
  registry.add<rpgfloatd>("rpgfloatd").field("rpgv", &rpgfloatd::rpgv).op("cutfloat", &rpgfloatd::cutfloat);
}

// The bomb and the rocket share their layout.
template <class Projectile>
void addContactExplosive(engine::TypeRegistry& registry, std::string name) {
  // The member pointers are resolved for each `Projectile`, so a type that lacks one of these
  // eight fields, or spells it differently, fails to compile here. A field added to only one of
  // the two must therefore be registered outside this template.
  registry.add<Projectile>(std::move(name))
      .field("delayr", &Projectile::delayr)
      .field("countdownr", &Projectile::countdownr)
      .field("explodedr", &Projectile::explodedr)
      .field("PF", &Projectile::PF)
      .field("ranger", &Projectile::ranger)
      .field("forcer", &Projectile::forcer)
      .field("damager", &Projectile::damager)
      .field("player", &Projectile::player);
}

// `Grenadepla` is written out because its names differ: `delay` rather than `delayr`, and `gfire`
// where the other two have `PF`.
void registerExplosives(engine::TypeRegistry& registry) {
  registry.add<Grenadepla>("Grenadepla")
      .field("delay", &Grenadepla::delay)
      .field("countdown", &Grenadepla::countdown)
      .field("exploded", &Grenadepla::exploded)
      .field("gfire", &Grenadepla::gfire)
      .field("range", &Grenadepla::range)
      .field("force", &Grenadepla::force)
      .field("damage", &Grenadepla::damage)
      .field("player", &Grenadepla::player);
  addContactExplosive<HYDROGENBOMBBLAST>(registry, "HYDROGENBOMBBLAST");
  addContactExplosive<RPG7>(registry, "RPG7");
}

}  // namespace

// A new type belongs in the helper of its group; a helper that is not called from here registers
// nothing.
void registerThrowableTypes(engine::TypeRegistry& registry) {
  registerLaunchers(registry);
  registerCounters(registry);
  registerExplosives(registry);
}

}  // namespace isledrop
