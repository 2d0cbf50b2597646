/*
 * Folds a run's event stream into counters, then reports them in two forms. onEvent() tallies each
 * event by kind and passes it to the branch for that kind, which updates overall totals and, where
 * the player is involved, a separate set of player figures. Players are matched by object path,
 * the same text the events carry. addTo() writes the detailed rows and addOutcomeTo() the short
 * readable ones; both only read the state, so they belong after the last event.
 */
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
  // The map is sorted and ordered_json keeps insertion order, so the keys come out alphabetically.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [key, n] : byKey) j[key] = n;
  return j;
}

// What a field names, as a key: "male fighter" -> "male_fighter"; nothing known -> "unknown".
std::string keyOfField(const engine::Event& event, std::string_view field) {
  const std::string text = event.text(field);
  return text.empty() ? "unknown" : keyOf(text);
}

// The sky drop's phases in the order a match goes through them.
constexpr std::string_view kPhases[] = {isledrop::phase::plane, isledrop::phase::freeFall, isledrop::phase::parachute,
                                        isledrop::phase::ground};

// Its place in that order; -1 for a phase the order lacks.
int phaseIndex(std::string_view phase) {
  // The index serves as a rank: parachute is 2 and ground 3. An unlisted phase gets -1, which
  // can't beat any listed one in a std::max.
  const auto* at = std::find(std::begin(kPhases), std::end(kPhases), phase);
  return at == std::end(kPhases) ? -1 : static_cast<int>(at - std::begin(kPhases));
}

// "male_fighter 3, zombie 2"; "none" for no entries.
std::string listed(const std::map<std::string, long long>& byKey) {
  std::string out;
  for (const auto& [key, n] : byKey) out += fmt::format("{}{} {}", out.empty() ? "" : ", ", key, n);
  return out.empty() ? "none" : out;
}

}  // namespace

// The path is kept as text beside the object reference, so events can still be matched once the
// object is gone.
RunRecorder::RunRecorder(engine::SceneObject* player)
    : playerObject_(player), player_(player ? player->path() : std::string()) {}

bool RunRecorder::byPlayer(const engine::Event& event, std::string_view field) const {
  // Without the empty check, an event lacking this field would match a run that has no player.
  return !player_.empty() && event.text(field) == player_;
}

void RunRecorder::onEvent(const engine::Event& e) {
  // Counted before the kind is looked at, so kinds without a branch below still appear in the
  // totals.
  ++events_;
  ++eventsByKind_[std::string(e.kind)];
  // An object's path can change during the run, so it is refreshed before the handlers compare
  // against it. When the object no longer exists, the last known path stays.
  if (const engine::SceneObject* player = playerObject_.get()) player_ = player->path();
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
    // Only the first win sets the time; later ones are counted as events but don't move it.
    if (!wonAt_) wonAt_ = e.time;
  } else if (e.kind == game::pickup) {
    // Adds the amount, not one per pickup, and the cast drops any fraction: 2.9 counts as 2.
    pickupsByItem_[keyOfField(e, "item")] += static_cast<long long>(e.number("amount"));
  } else if (e.kind == game::purchase) {
    ++purchasesByItem_[keyOfField(e, "item")];
    moneySpent_ += static_cast<long long>(e.number("price"));
  } else if (e.kind == game::reward) {
    moneyEarned_ += static_cast<long long>(e.number("fund"));
  } else if (e.kind == game::wave) {
    // Keeps the highest wave seen, so a lower number arriving later doesn't pull it back.
    waveReached_ = std::max(waveReached_, static_cast<long long>(e.number("wave")));
  } else if (e.kind == game::skydrop) {
    onSkydrop(e);
  } else if (e.kind == game::outfit) {
    onOutfit(e);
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
  // Added as 0 or 1 to the head counters below.
  const bool head = e.text("part") == isledrop::kHead;
  ++hits_;
  headHits_ += head;
  ++hitsByWeapon_[keyOfField(e, "weapon")];
  ++hitsByShooter_[keyOfField(e, "shooter")];
  // The totals above take in every shooter; from here on only the player's own hits count.
  if (!byPlayer(e, "shooter")) return;
  ++playerHits_;
  playerHeadHits_ += head;
}

void RunRecorder::onDamage(const engine::Event& e) {
  ++damageEvents_;
  const auto amount = static_cast<float>(e.number("amount"));
  // Dealt and taken are tested separately, so damage the player does to themselves goes into both
  // sums.
  if (byPlayer(e, "by")) playerDamageDealt_ += amount;
  if (player_.empty() || e.object != player_) return;
  ++playerHitsTaken_;
  playerDamageTaken_ += amount;
  // Clamped because a last blow can overshoot: a health of -15 is kept as 0. The value stays unset
  // until the player is first damaged, which the reports show as null or "untouched".
  playerHealth_ = std::max(0.0f, static_cast<float>(e.number("health")));
}

void RunRecorder::onKill(const engine::Event& e) {
  ++kills_;
  // Kills and deaths arrive as separate events and are tallied apart; neither figure is worked out
  // from the other.
  ++killsByKind_[keyOfField(e, "branch")];
  ++killsByKiller_[keyOfField(e, "by")];
  if (byPlayer(e, "by")) ++playerKills_;
}

void RunRecorder::onDeath(const engine::Event& e) {
  ++deaths_;
  ++deathsByBranch_[keyOfField(e, "branch")];
  // The first death wins, so a player who dies again keeps the earlier time.
  if (!player_.empty() && e.object == player_ && !diedAt_) diedAt_ = e.time;
}

// A phase told again (the parachute opened by its button, then passing its volume) keeps the
// time it was first reached; one behind the furthest is not a step back.
void RunRecorder::onSkydrop(const engine::Event& e) {
  const std::string reached = e.text("phase");
  // A phase outside the known order leaves the furthest one as it was, yet its time is still
  // recorded below.
  furthestPhase_ = std::max(furthestPhase_, phaseIndex(reached));
  const auto known = [&](const auto& entry) { return entry.first == reached; };
  if (std::none_of(phases_.begin(), phases_.end(), known)) phases_.emplace_back(reached, e.time);
}

// A category told again (the outfit refreshed) wears its latest item, in its first place.
void RunRecorder::onOutfit(const engine::Event& e) {
  const std::string category = e.text("category");
  const auto known = [&](const auto& entry) { return entry.first == category; };
  if (auto at = std::find_if(outfit_.begin(), outfit_.end(), known); at != outfit_.end())
    at->second = e.text("item");
  else
    outfit_.emplace_back(category, e.text("item"));
}

std::string RunRecorder::phase() const {
  return furthestPhase_ < 0 ? std::string() : std::string(kPhases[furthestPhase_]);
}

// Sums amounts over all items: 30 of one and 2 of another give 32.
long long RunRecorder::itemsPicked() const {
  long long n = 0;
  for (const auto& [item, amount] : pickupsByItem_) n += amount;
  return n;
}

std::string RunRecorder::outcome() const {
  // Whichever came first decides: died at 40 and won at 60 is "died". With equal times the strict
  // comparison fails and the result is "won".
  if (diedAt_ && (!wonAt_ || *diedAt_ < *wonAt_)) return "died";
  return wonAt_ ? "won" : "time_up";
}

void RunRecorder::addOutcomeTo(Summary& s) const {
  const std::string how = outcome();
  // outcome() says "died" only when diedAt_ is set and "won" only when wonAt_ is, so the
  // dereferences below rely on its exact words.
  if (how == "died")
    s.addOutcome("outcome", fmt::format("died at {} s", *diedAt_));
  else if (how == "won")
    s.addOutcome("outcome", fmt::format("won at {} s", *wonAt_));
  else
    s.addOutcome("outcome", "time up");
  // Rows that would say nothing are left out here, whereas addTo() keeps nearly all its keys.
  if (furthestPhase_ >= 0) s.addOutcome("phase", phase());
  if (!player_.empty()) s.addOutcome("items picked", fmt::format("{} ({})", itemsPicked(), listed(pickupsByItem_)));
  s.addOutcome("kills", fmt::format("{} ({})", kills_, listed(killsByKind_)));
  if (!player_.empty()) s.addOutcome("health left", playerHealth_ ? fmt::format("{}", *playerHealth_) : "untouched");
  if (!outfit_.empty()) {
    std::string worn;
    for (const auto& [category, item] : outfit_)
      worn += fmt::format("{}{} {}", worn.empty() ? "" : ", ", category, item);
    s.addOutcome("outfit", worn);
  }
  if (waveReached_ > 0) s.addOutcome("wave reached", fmt::format("{}", waveReached_));
  // Any money movement brings all three rows, so a run that only earned still shows 0 spent and
  // "none" for purchases.
  if (moneyEarned_ > 0 || moneySpent_ > 0) {
    s.addOutcome("money earned", fmt::format("{}", moneyEarned_));
    s.addOutcome("money spent", fmt::format("{}", moneySpent_));
    s.addOutcome("purchases", listed(purchasesByItem_));
  }
  // The shot rows have to stay last, because this return skips whatever follows.
  if (shots_ == 0) {
    s.addOutcome("shots", "none");
    return;
  }
  if (!player_.empty())
    s.addOutcome("shots", fmt::format("{} by {}, {} hits ({} to the head)", playerShots_, player_, playerHits_,
                                      playerHeadHits_));
  // Shown only when someone besides the player fired: with 12 of 12 shots the totals would repeat
  // the row above, with 12 of 30 they add something. Without a player, playerShots_ is 0, so this
  // is the row that appears.
  if (shots_ != playerShots_)
    s.addOutcome("all shots", fmt::format("{}, {} hits ({} to the head)", shots_, hits_, headHits_));
}

// Apart from died_at and won_at, the keys are the same for every run; a value that isn't known is
// written as null or an empty collection. Tools comparing runs can rely on that.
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

  s.add("phase", furthestPhase_ < 0 ? nlohmann::json() : nlohmann::json(phase()));
  nlohmann::ordered_json reachedAt = nlohmann::ordered_json::object();
  // Phases are listed in the order they were first reported, which need not be the order of
  // kPhases.
  for (const auto& [reached, at] : phases_) reachedAt[keyOf(reached)] = engine::floatToJson(at);
  s.add("phases_reached_at", reachedAt);
  nlohmann::ordered_json worn = nlohmann::ordered_json::object();
  for (const auto& [category, item] : outfit_) worn[keyOf(category)] = item;
  s.add("outfit", worn);
  s.add("spawns_by_template", counts(spawnsByTemplate_));
  s.add("sounds", sounds_);
  s.add("sounds_by_clip", counts(soundsByClip_));
  // A plain list in order of arrival, repeats included, unlike the counted maps around it;
  // scene_changes works the same way.
  s.add("stances", stances_);
  s.add("animation_states_entered", counts(statesEntered_));
  s.add("items_picked", itemsPicked());
  s.add("pickups_by_item", counts(pickupsByItem_));
  s.add("purchases_by_item", counts(purchasesByItem_));
  s.add("money_earned", moneyEarned_);
  s.add("money_spent", moneySpent_);
  s.add("wave_reached", waveReached_);
  s.add("scene_changes", scenes_);
  s.add("store_writes", storeWrites_);
  s.add("events", events_);
  // These counts add up to the "events" row, since onEvent() raises both for each event.
  s.add("events_by_kind", counts(eventsByKind_));
}

}  // namespace app
