#pragma once
// The melee bots' attack controllers. Each frame, while the player is within `MaxDist` and
// straight ahead of a live bot, the bot swings: the impact sound, a spark where its look
// meets the player, and its attack state from the beginning. The blow itself lands when the
// attack animation's event reaches the bot's sound board, which calls `healthkoma`.
#include "platform/core/component.h"

namespace isledrop {

class SoundManager;

// A bot that fights with its fists: its attack state is "punch".
class punch : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> enem;         // the bot's own body; a dead one (HealthManager) does not swing
  engine::Ref<engine::SceneObject> bot;          // the animated body: where the bot stands and looks, its states
  engine::Ref<engine::AudioClip> gunFireSound;   // the impact sound of a swing
  engine::Ref<SoundManager> soundManager;        // plays it
  engine::Ref<engine::SceneObject> hitParticle;  // template: the spark of a swing, removed after 1 s
  engine::Ref<engine::SceneObject> Player;       // the player character, target of the blows
  int MaxDist = 10;                              // attack distance, units
  bool shouldattack = false;                     // a blow has landed
  float damaege = 0;                             // health taken from the player per blow

  void update() override;
  void healthkoma();
};

// A bot armed with a katana ("kxp"), a pan ("pan") or nothing: an unarmed bot deals one more
// blow, straight to the health of what it sees, each time a blow has landed.
class boxkataxpan : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> enem;         // the bot's own body; a dead one (HealthManager) does not swing
  engine::Ref<engine::SceneObject> bot;          // the animated body: where the bot stands and looks, its states
  engine::Ref<engine::AudioClip> gunFireSound;   // the impact sound of a swing
  engine::Ref<SoundManager> soundManager;        // plays it
  engine::Ref<engine::SceneObject> hitParticle;  // template: the spark of a swing, removed after 1 s
  engine::Ref<engine::SceneObject> Player;       // the player character, target of the blows
  int MaxDist = 10;                              // attack distance, units
  bool iskatana = true;                          // swings a katana
  bool ispan = false;                            // swings a pan (when not a katana)
  bool shouldattack = false;                     // a blow has landed
  float damaege = 0;                             // health taken from the player per blow

  void update() override;
  void healthkoma();
};

void registerMeleeTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
