/*
 * Turns what a RunRecorder gathered during a run into summary rows, and registers that component's
 * fields. summarizeMap finds the recorder in the scene, adds the distances, then passes it to one
 * helper per topic, each appending its own rows. Most figures are totals the recorder kept frame
 * by frame, but the bots alive and the lose screen are looked up at this moment, so the scene must
 * still exist and the run be over.
 */
#include "app/map/map.h"

#include <cmath>
#include <map>

#include "app/map/run_recorder.h"
#include "app/range/range.h"
#include "platform/core/object.h"
#include "player/moves.h"
#include "player/playerhealth.h"
#include "weapons/item_counters.h"
#include "weapons/weapon_base.h"

namespace app {
namespace {

// To the nearest 1/perUnit: centimetres and tenths read better than float noise.
double rounded(double v, int perUnit) { return std::round(v * perUnit) / perUnit; }

// "standing > crouching > standing": the sequence as one line of the table.
std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : " > ") + n;
  return out;
}

// The total can exceed the sum of the per-gun rows: shotsByWeapon leaves out guns that no longer
// exist, while their shots stay in the total.
void addShots(const RunRecorder& r, Summary& summary) {
  summary.add("shots", r.shots);
  // Under the range's keys: its figure for the gun in hand is the same, and guns put away
  // before the end get theirs too.
  for (const auto& [weapon, shots] : r.shotsByWeapon())
    if (shots > 0) summary.add(weaponKey(*weapon) + "_shots", shots);
}

void addMoves(const RunRecorder& r, Summary& summary) {
  // The first stance is the one the run began with, so three entries make two changes. The size is
  // unsigned: without the empty case, no stances at all would wrap to a huge number.
  summary.add("stance_changes", r.stances.empty() ? 0 : r.stances.size() - 1);
  summary.add("stances", joined(r.stances));
  summary.add("leans", r.leans);
  std::map<std::string, int> entries;  // sorted, so the rows come in the same order every run
  // Counts entries into a state, not time spent in it: Idle, Walk, Idle gives 2 and 1.
  for (const std::string& state : r.moves) ++entries[state];
  for (const auto& [state, n] : entries) summary.add("played_" + keyOf(state), n);
}

void addHealth(const RunRecorder& r, Summary& summary) {
  nlohmann::ordered_json samples = nlohmann::ordered_json::array();
  for (float h : r.healthSamples) samples.push_back(rounded(h, 10));
  summary.add("health_over_time", samples);
  summary.add("health_sampled_every", r.sampleEvery, "s");
  // diedAt is -1 until death, so a death at time 0 still counts.
  summary.add("died", r.diedAt >= 0);
  if (r.diedAt >= 0) summary.add("died_at", rounded(r.diedAt, 100), "s");
  // The character, its health component or the screen may be absent; the lose_screen row is then
  // left out, not reported as hidden.
  const engine::SceneObject* character = r.player.get();
  const auto* health = character ? character->getComponent<isledrop::playerhealth>() : nullptr;
  if (const engine::SceneObject* lose = health ? health->Coffinscreen.get() : nullptr)
    summary.add("lose_screen", lose->activeInHierarchy() ? "shown" : "hidden");
}

void addFight(const RunRecorder& r, Summary& summary) {
  summary.add("grenades_thrown", r.grenadesThrown);
  summary.add("health_kits_used", r.kitsUsed);
  summary.add("bots", r.bots());
  summary.add("bots_alive", r.botsAlive());
  summary.add("bot_gun_hits", r.botGunHits);
  summary.add("bot_gun_damage", rounded(r.botGunDamage, 10));
}

}  // namespace

void registerMapTypes(engine::TypeRegistry& registry) {
  registry.add<RunRecorder>("RunRecorder")
      .field("player", &RunRecorder::player)
      .field("lean", &RunRecorder::lean)
      .field("grenades", &RunRecorder::grenades)
      .field("kits", &RunRecorder::kits)
      .field("sampleEvery", &RunRecorder::sampleEvery)
      .field("distanceWalked", &RunRecorder::distanceWalked)
      .field("distanceSprinted", &RunRecorder::distanceSprinted)
      .field("shots", &RunRecorder::shots)
      .field("healthSamples", &RunRecorder::healthSamples)
      .field("stances", &RunRecorder::stances)
      .field("moves", &RunRecorder::moves)
      .field("leans", &RunRecorder::leans)
      .field("diedAt", &RunRecorder::diedAt)
      .field("grenadesThrown", &RunRecorder::grenadesThrown)
      .field("kitsUsed", &RunRecorder::kitsUsed)
      .field("botGunHits", &RunRecorder::botGunHits)
      .field("botGunDamage", &RunRecorder::botGunDamage);
}

void summarizeMap(const engine::Scene& scene, Summary& summary) {
  const RunRecorder* r = scene.findComponent<RunRecorder>();
  if (!r) return;
  summary.add("distance_walked", rounded(r->distanceWalked, 100), "m");
  summary.add("distance_sprinted", rounded(r->distanceSprinted, 100), "m");
  addShots(*r, summary);
  addMoves(*r, summary);
  addHealth(*r, summary);
  addFight(*r, summary);
}

}  // namespace app
