#pragma once
// The melee bots' attack controllers, built on the bots' gun (`BotGun`: its ammunition,
// reload, aiming and effects). Each frame, while the player is within `MaxDist` and straight
// ahead of a live bot, the bot swings: the impact sound, a spark where its look meets the
// player, and its attack state from the beginning. The blow itself lands when the attack
// animation's event reaches the bot's sound board, which calls `healthkoma`. After the swing
// the frame runs the gun's steps: reload input, fire timer, aiming, reload speed.
#include <string_view>

#include "weapons/bot_gun.h"

namespace engine {
class Image;
}

namespace isledrop {

class MeleeWeapon : public BotGun {
 public:
  engine::Ref<engine::SceneObject> enem;    // the bot's own body; a dead one (HealthManager) does not swing
  engine::Ref<engine::Image> fire;          // carried, not read
  engine::Ref<engine::SceneObject> bot;     // the animated body: where the bot stands and looks, its states
  engine::Ref<engine::SceneObject> Player;  // the player character, target of the blows
  int MoveSpeed = 4;                        // carried, not read
  int MaxDist = 10;                         // attack distance, units, strictly less than
  bool shouldattack = false;                // a blow has landed; set by the bot's sound board
  float damaege = 0;                        // health taken from the player per blow

  // One blow: `damaege` straight off the player's health, past its damage factor.
  void healthkoma();

  void start() override { setUp(); }
  void update() override;

 protected:
  const engine::SceneObject* shooter() const override;
  // What the bot does in a frame it sees the player close ahead.
  virtual void attack(const engine::RayHit& hit) = 0;
  // The sound and the spark of a swing, and its attack state started over.
  void swing(const engine::RayHit& hit, std::string_view state);
  void impact(const engine::RayHit& hit);
  void hurt(const engine::SceneObject* player);

 private:
  // This frame's look from the bot meets the player within reach, and the bot is alive.
  bool playerAhead(engine::RayHit& hit) const;
};

// A bot that fights with its fists: its attack state is "punch".
class punch : public MeleeWeapon {
 protected:
  void attack(const engine::RayHit& hit) override { swing(hit, "punch"); }
};

// A bot armed with a katana ("kxp"), a pan ("pan") or nothing: an unarmed bot deals one more
// blow, straight to the health of what it sees, each time a blow has landed.
class boxkataxpan : public MeleeWeapon {
 public:
  bool iskatana = true;  // swings a katana
  bool ispan = false;    // swings a pan (when not a katana)

 protected:
  void attack(const engine::RayHit& hit) override;
};

void registerMeleeTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
