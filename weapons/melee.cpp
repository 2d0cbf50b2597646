#include "weapons/melee.h"

#include "core/game_events.h"
#include "platform/core/object.h"
#include "player/playerhealth.h"

namespace isledrop {

namespace {

// A direct write, as every melee blow is: it bypasses the player's damage factor and dead test.
void hurtPlayer(const engine::Ref<engine::SceneObject>& player, float damage) {
  if (!player) return;
  if (auto* h = player->getComponent<playerhealth>()) {
    h->health -= damage;
    reportDamage(*h, damage, h->health, nullptr);
  }
}

template <class Melee>
void addMelee(engine::TypeRegistry& registry, std::string name) {
  registry.add<Melee>(std::move(name))
      .field("Player", &Melee::Player, "the player character, target of the blows")
      .field("shouldattack", &Melee::shouldattack, "a blow has landed")
      .field("damaege", &Melee::damaege, "health taken from the player per blow")
      .op("healthkoma", &Melee::healthkoma);
}

}  // namespace

void punch::healthkoma() { hurtPlayer(Player, damaege); }
void boxkataxpan::healthkoma() { hurtPlayer(Player, damaege); }

void registerMeleeTypes(engine::TypeRegistry& registry) {
  addMelee<punch>(registry, "punch");
  addMelee<boxkataxpan>(registry, "boxkataxpan");
}

}  // namespace isledrop
