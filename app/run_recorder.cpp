#include "app/run_recorder.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/game_events.h"
#include "platform/core/field_json.h"

namespace app {
namespace {

namespace game = isledrop::event;

// A count per key as one JSON object; an empty one still shows, so the keys never come and go.
nlohmann::ordered_json counts(const std::map<std::string, long long>& byKey) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [key, n] : byKey) j[key] = n;
  return j;
}

// What a field names, as a key: "male fighter" -> "male_fighter"; nothing known -> "unknown".
std::string keyOfField(const engine::Event& event, std::string_view field) {
  const std::string text = event.text(field);
  return text.empty() ? "unknown" : keyOf(text);
}

// "male_fighter 3, zombie 2"; "none" for no entries.
std::string listed(const std::map<std::string, long long>& byKey) {
  std::string out;
  for (const auto& [key, n] : byKey) out += fmt::format("{}{} {}", out.empty() ? "" : ", ", key, n);
  return out.empty() ? "none" : out;
}

}  // namespace

RunRecorder::RunRecorder(std::string playerPath) : player_(std::move(playerPath)) {}

bool RunRecorder::byPlayer(const engine::Event& event, std::string_view field) const {
  return !player_.empty() && event.text(field) == player_;
}

void RunRecorder::onEvent(const engine::Event& e) {
  ++events_;
  ++eventsByKind_[std::string(e.kind)];
  if (e.kind == game::shot) {
    onShot(e);
  } else if (e.kind == game::hit) {
    onHit(e);
  } else if (e.kind == game::damage) {
    onDamage(e);
  } else if (e.kind == game::kill) {
    onKill(e);
  } else if (e.kind == game::death) {
    onDeath(e);
  } else if (e.kind == game::win) {
    if (!wonAt_) wonAt_ = e.time;
  } else if (e.kind == game::pickup) {
    pickupsByItem_[keyOfField(e, "item")] += static_cast<long long>(e.number("amount"));
  } else if (e.kind == game::purchase) {
    ++purchasesByItem_[keyOfField(e, "item")];
    moneySpent_ += static_cast<long long>(e.number("price"));
  } else if (e.kind == game::spawn) {
    ++spawnsByTemplate_[keyOfField(e, "template")];
  } else if (e.kind == game::stance) {
    stances_.push_back(e.text("stance"));
  } else if (e.kind == engine::event::sound) {
    ++sounds_;
    ++soundsByClip_[keyOfField(e, "clip")];
  } else if (e.kind == engine::event::animationState) {
    ++statesEntered_[keyOfField(e, "state")];
  } else if (e.kind == engine::event::sceneChange) {
    scenes_.push_back(e.text("scene"));
  } else if (e.kind == engine::event::storeWrite) {
    ++storeWrites_;
  }
}

void RunRecorder::onShot(const engine::Event& e) {
  ++shots_;
  ++shotsByWeapon_[keyOfField(e, "weapon")];
  ++shotsByShooter_[keyOfField(e, "shooter")];
  if (byPlayer(e, "shooter")) ++playerShots_;
}

void RunRecorder::onHit(const engine::Event& e) {
  const bool head = e.text("part") == isledrop::kHead;
  ++hits_;
  headHits_ += head;
  ++hitsByWeapon_[keyOfField(e, "weapon")];
  ++hitsByShooter_[keyOfField(e, "shooter")];
  if (!byPlayer(e, "shooter")) return;
  ++playerHits_;
  playerHeadHits_ += head;
}

void RunRecorder::onDamage(const engine::Event& e) {
  ++damageEvents_;
  const auto amount = static_cast<float>(e.number("amount"));
  if (byPlayer(e, "by")) playerDamageDealt_ += amount;
  if (player_.empty() || e.object != player_) return;
  ++playerHitsTaken_;
  playerDamageTaken_ += amount;
  playerHealth_ = std::max(0.0f, static_cast<float>(e.number("health")));
}

void RunRecorder::onKill(const engine::Event& e) {
  ++kills_;
  ++killsByKind_[keyOfField(e, "branch")];
  ++killsByKiller_[keyOfField(e, "by")];
  if (byPlayer(e, "by")) ++playerKills_;
}

void RunRecorder::onDeath(const engine::Event& e) {
  ++deaths_;
  ++deathsByBranch_[keyOfField(e, "branch")];
  if (!player_.empty() && e.object == player_ && !diedAt_) diedAt_ = e.time;
}

std::string RunRecorder::outcome() const {
  if (diedAt_ && (!wonAt_ || *diedAt_ < *wonAt_)) return "died";
  return wonAt_ ? "won" : "time_up";
}

void RunRecorder::addOutcomeTo(Summary& s) const {
  const std::string how = outcome();
  if (how == "died")
    s.addOutcome("outcome", fmt::format("died at {} s", *diedAt_));
  else if (how == "won")
    s.addOutcome("outcome", fmt::format("won at {} s", *wonAt_));
  else
    s.addOutcome("outcome", "time up");
  s.addOutcome("kills", fmt::format("{} ({})", kills_, listed(killsByKind_)));
  if (!player_.empty()) s.addOutcome("health left", playerHealth_ ? fmt::format("{}", *playerHealth_) : "untouched");
  if (shots_ == 0) {
    s.addOutcome("shots", "none");
    return;
  }
  if (!player_.empty())
    s.addOutcome("shots", fmt::format("{} by {}, {} hits ({} to the head)", playerShots_, player_, playerHits_,
                                      playerHeadHits_));
  if (shots_ != playerShots_)
    s.addOutcome("all shots", fmt::format("{}, {} hits ({} to the head)", shots_, hits_, headHits_));
}

void RunRecorder::addTo(Summary& s) const {
  s.add("outcome", outcome());
  if (diedAt_) s.add("died_at", engine::floatToJson(*diedAt_), "s");
  if (wonAt_) s.add("won_at", engine::floatToJson(*wonAt_), "s");
  s.add("player", player_);
  s.add("health_left", playerHealth_ ? engine::floatToJson(*playerHealth_) : nlohmann::json());
  s.add("player_hits_taken", playerHitsTaken_);
  s.add("player_damage_taken", engine::floatToJson(playerDamageTaken_));
  s.add("player_damage_dealt", engine::floatToJson(playerDamageDealt_));
  s.add("player_shots", playerShots_);
  s.add("player_hits", playerHits_);
  s.add("player_head_hits", playerHeadHits_);
  s.add("player_kills", playerKills_);

  s.add("shots", shots_);
  s.add("shots_by_weapon", counts(shotsByWeapon_));
  s.add("shots_by_shooter", counts(shotsByShooter_));
  s.add("hits", hits_);
  s.add("head_hits", headHits_);
  s.add("hits_by_weapon", counts(hitsByWeapon_));
  s.add("hits_by_shooter", counts(hitsByShooter_));
  s.add("damage_events", damageEvents_);
  s.add("kills", kills_);
  s.add("kills_by_kind", counts(killsByKind_));
  s.add("kills_by_killer", counts(killsByKiller_));
  s.add("deaths", deaths_);
  s.add("deaths_by_branch", counts(deathsByBranch_));

  s.add("spawns_by_template", counts(spawnsByTemplate_));
  s.add("sounds", sounds_);
  s.add("sounds_by_clip", counts(soundsByClip_));
  s.add("stances", stances_);
  s.add("animation_states_entered", counts(statesEntered_));
  s.add("pickups_by_item", counts(pickupsByItem_));
  s.add("purchases_by_item", counts(purchasesByItem_));
  s.add("money_spent", moneySpent_);
  s.add("scene_changes", scenes_);
  s.add("store_writes", storeWrites_);
  s.add("events", events_);
  s.add("events_by_kind", counts(eventsByKind_));
}

}  // namespace app
