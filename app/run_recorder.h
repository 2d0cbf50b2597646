#pragma once
// The run's account, folded from the game's event stream and nothing else, so every scene gets
// one without code of its own: shots and hits by weapon and shooter, kills by kind and killer,
// deaths by branch, damage, sounds by clip, stances, animation states, pickups, purchases and
// the money earned and spent, the waves reached, scene changes and store writes, the sky drop's
// phases, and how the run ended for the player.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/summary.h"
#include "platform/core/events.h"
#include "platform/core/object.h"

namespace app {

class RunRecorder : public engine::EventListener {
 public:
  // The player is `player` (the object tagged "Player", as the game finds it), followed by its
  // path as it moves in the tree (a rider let go by the plane becomes a root); null when the
  // scene has none, and then the player's rows stay empty.
  explicit RunRecorder(engine::SceneObject* player);

  void onEvent(const engine::Event& event) override;

  // "won", "died" or "time_up".
  std::string outcome() const;
  // Every count, under stable lower_snake_case keys; rows keyed by a game name are keyOf(name).
  void addTo(Summary& summary) const;
  // The few lines of the outcome block, after the run figures.
  void addOutcomeTo(Summary& summary) const;

 private:
  using Counts = std::map<std::string, long long>;  // sorted, so every run lists them alike

  bool byPlayer(const engine::Event& event, std::string_view field) const;
  void onShot(const engine::Event& event);
  void onHit(const engine::Event& event);
  void onDamage(const engine::Event& event);
  void onKill(const engine::Event& event);
  void onDeath(const engine::Event& event);
  void onSkydrop(const engine::Event& event);
  void onOutfit(const engine::Event& event);
  // The furthest phase of the sky drop reported; empty in a scene without one.
  std::string phase() const;
  long long itemsPicked() const;

  engine::Ref<engine::SceneObject> playerObject_;
  std::string player_;  // its path as of the latest event, kept once the object is gone
  long long events_ = 0;
  Counts eventsByKind_;

  long long shots_ = 0, playerShots_ = 0;
  Counts shotsByWeapon_, shotsByShooter_;
  long long hits_ = 0, headHits_ = 0, playerHits_ = 0, playerHeadHits_ = 0;
  Counts hitsByWeapon_, hitsByShooter_;

  long long damageEvents_ = 0, playerHitsTaken_ = 0;
  float playerDamageTaken_ = 0, playerDamageDealt_ = 0;
  std::optional<float> playerHealth_;  // as the last damage left it

  long long kills_ = 0, playerKills_ = 0;
  Counts killsByKind_, killsByKiller_;
  long long deaths_ = 0;
  Counts deathsByBranch_;
  std::optional<float> diedAt_, wonAt_;

  long long sounds_ = 0;
  Counts soundsByClip_;
  std::vector<std::string> stances_;
  Counts statesEntered_;
  Counts pickupsByItem_, purchasesByItem_;
  long long moneySpent_ = 0, moneyEarned_ = 0;
  long long waveReached_ = 0;  // none: the run had no wave spawner
  std::vector<std::string> scenes_;
  long long storeWrites_ = 0;
  Counts spawnsByTemplate_;
  int furthestPhase_ = -1;                             // its place in the phases' order; -1 for none
  std::vector<std::pair<std::string, float>> phases_;  // each phase reached, first time, in order
  // What the outfit put on, by category in the order first told: the latest item of each.
  std::vector<std::pair<std::string, std::string>> outfit_;
};

}  // namespace app
