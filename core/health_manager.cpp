/*
 * Damage enters at any body part, is scaled along the referer chain and taken off the last link's
 * health, which alone decides whether the target is dead. Death is not handled on the hit itself:
 * the repeating hos tick notices zero health, and handleDeath picks a branch by the flags, reports
 * the death, starts effects and counts the kill. Two flags order this: atka, while set, says the
 * death is still to be handled, and hat, once set, makes later ticks play the dead state. The
 * sound references are refreshed at the end of each tick for the next one to use.
 */
#include "core/health_manager.h"

#include <algorithm>

#include "core/components_by_name.h"
#include "core/game_events.h"
#include "core/lastandfirstscreen.h"
#include "core/number_text.h"
#include "core/soundfilesmanage.h"
#include "core/widget_lookup.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/effects/renderer.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/colliders.h"
#include "platform/ui/widgets.h"

namespace isledrop {

using engine::Ref;
using engine::SceneObject;

namespace {

// Has to match the operation name given at registration, since the tick schedules itself by name.
const engine::Name kHos("hos");
// The walking half of a bot: a helicopter's falls at its death, a zombie's stops.
constexpr std::string_view kWalker = "enemy";

// Accepts null so that a lookup's result can be passed in unchecked.
void disable(engine::Component* c) {
  if (c) c->setEnabled(false);
}

}  // namespace

// ---- damage ----

std::vector<HealthManager*> HealthManager::chain() const {
  // Starts with this object, so the list is never empty and back() is valid. The cast is needed
  // because damage must change links collected from a const method.
  std::vector<HealthManager*> links{const_cast<HealthManager*>(this)};
  for (HealthManager* next = referer.get(); next; next = next->referer.get()) {
    // Stops at a link already listed: parts that refer to each other, A to B to A, give A, B
    // instead of an endless walk.
    if (std::find(links.begin(), links.end(), next) != links.end()) break;
    links.push_back(next);
  }
  return links;
}

// Asked every frame by every zombie: one without a referer is its own last link.
bool HealthManager::IsDead() const { return (referer ? chain().back()->health : health) <= 0; }

void HealthManager::ApplyDamage(float damage) { ApplyDamageFrom(damage, nullptr); }

void HealthManager::ApplyDamageFrom(float damage, SceneObject* attacker) {
  // A dead target takes no further hits, so it sends no second damage report and its colliders are
  // not gone through again.
  if (IsDead()) return;
  // Every link applies its own factor, as each part passes the hit on to the next.
  const std::vector<HealthManager*> links = chain();
  float d = damage;
  // A hit of 20 on a part with factor 2 whose referer has factor 1.5 reaches the last link as 60.
  // The health of the links before it is not touched.
  for (HealthManager* link : links) d *= link->damageFactor;
  links.back()->takeDamage(d, attacker);
}

void HealthManager::takeDamage(float damage, SceneObject* attacker) {
  // A hit without a known attacker keeps the earlier one, so the death and kill reports name the
  // last attacker known.
  if (attacker) lastAttacker_ = attacker;
  health -= damage;
  // Written as a negated test so that NaN also ends as 0. A health of 10 hit for 25 becomes 0, and
  // the report below carries the full 25.
  if (!(health > 0)) health = 0;
  reportDamage(*this, damage, health, attacker);
  // Only the colliders go at once; the death branch waits for the next tick.
  if (health > 0) return;
  // The own object first, then every child, hidden ones too: nothing of the body stays hittable.
  if (removeColliderOnDeath) RemoveColliders(object().getComponentsInChildren<engine::Collider>(true));
}

void HealthManager::RemoveColliders(const std::vector<engine::Collider*>& colliders) {
  for (engine::Collider* c : colliders)
    if (c) c->setEnabled(false);
}

// ---- the tick ----

void HealthManager::start() {
  // Runs the first tick at once, which also starts the repetition. The text is looked up
  // afterwards, so for the player it is filled from the next tick on.
  hos();
  if (isPlayer) healthText = widgetAt<engine::Text>(scene(), "UI/InGameUI/CharacterStatus/HealthText");
}

void HealthManager::hos() {
  invoke(kHos, 1);  // first, so the tick keeps repeating whatever is missing below
  // Tested before handleDeath sets it, so the dead state starts one tick after the death was
  // handled and is then asked for again on each tick.
  if (hat) playDeadState();
  handleDeath();
  // Comes after handleDeath, so the death is reported before the object goes. It also removes kor
  // now instead of after the delay beginDeath gave it.
  if (health <= 0 && gloostair) {
    scene().destroy(object());
    if (SceneObject* k = kor.get()) scene().destroy(*k);
  }
  if (engine::Text* t = healthText.get()) t->text = "HP: " + generalNumber(health);
  refreshSoundReferences();
}

void HealthManager::playDeadState() {
  if (SceneObject* body = enemy.get())
    if (auto* a = body->getComponent<engine::Animator>()) a->play("Dead");
  disable(getComponent<engine::NavAgent>());
}

// Every branch clears atka, so at most one runs for a death, and only once.
void HealthManager::handleDeath() {
  // Health written directly by other code is caught here as well, because the tick looks at the
  // value and not at the hit.
  if (health > 0 || !atka) return;
  // The order of the tests matters. A tank that is also flagged as a helicopter dies as a tank,
  // and a female zombie as a female fighter. A car carries both iscar and ishelicopter, which is
  // why the helicopter branch rules iscar out.
  if (!female && !iscar && !istank && !ishelicopter && !iszombie) {
    beginDeath("male fighter");
    cry(soundsmana, malemora);
    countKill();
  } else if (female && !iscar && !istank && !ishelicopter) {
    beginDeath("female fighter");
    cry(soundsmana, femalemora);
    countKill();
  } else if (istank && !iscar) {
    beginDeath("tank");
    engine::setActive(tankexp, true);
    if (soundfilesmanage* board = engine::componentOn<soundfilesmanage>(soundsmana)) board->tanksound();
    burn(tankbod.get());
    countKill();
  } else if (ishelicopter && !iscar) {
    beginDeath("helicopter");
    if (SceneObject* rotor = helicrotor.get()) disable(rotor->getComponent<engine::Animator>());
    if (SceneObject* h = helic.get())
      if (engine::Component* walker = componentOfType(*h, kWalker)) setFlag(*walker, "gravity", true);
    // The walker is reached through the schema by name; with no such component, or no bool field
    // called gravity, the helicopter just does not start falling.
    engine::setActive(heliexpl, true);
    if (soundfilesmanage* board = engine::componentOn<soundfilesmanage>(soundsmana)) board->helisound();
    burn(helibod.get());
    countKill();
  } else if (iszombie && !female && !istank && !ishelicopter && !iscar) {
    beginDeath("zombie");
    // Plays from the zombies' own board, not from the one the fighters share.
    cry(zombiesdeathsp, zombiemora);
    countKill();
    // Both are switched off so the body stops where it died during the seconds before it is
    // removed.
    disable(componentOfType(object(), kWalker));
    disable(getComponent<engine::NavAgent>());
  } else if (ishelicopter && iscar) {
    beginDeath("car");
    // These parts go at once, while the explosion and the burnt body stay until kor is removed.
    if (SceneObject* part = incar.get()) scene().destroy(*part);
    if (SceneObject* part = outcar.get()) scene().destroy(*part);
    engine::setActive(heliexpl, true);
    if (soundfilesmanage* board = engine::componentOn<soundfilesmanage>(soundsmana)) board->helisound();
    burn(helibod.get());
    atka = false;  // a car's death is not a kill
  }
}

void HealthManager::beginDeath(std::string_view branch) {
  engine::log().info("death: {} {}", branch, object().path());
  // Kept for countKill, which reports the same branch; beginDeath must therefore run before it.
  deathBranch_ = branch;
  engine::report(*this, event::death, {{"branch", branch}, {"by", lastAttacker_}});
  hat = true;
  if (SceneObject* k = kor.get()) scene().destroy(*k, 3);
}

void HealthManager::countKill() {
  // Cleared before the early return below, so a missing counters object cannot make the same death
  // run again on the next tick.
  atka = false;
  engine::report(*this, event::kill, {{"branch", deathBranch_}, {"by", lastAttacker_}});
  if (!soundsmana) return;
  if (auto* counters = soundsmana->getComponent<lastandfirstscreen>()) {
    // The two counters move together, one up and one down for each death counted.
    counters->kills += 1;
    counters->alived -= 1;
  }
}

// With no board, or a board without an audio source, the death is silent and everything else goes
// on.
void HealthManager::cry(const Ref<SceneObject>& boardObject, Ref<engine::AudioClip> clip) {
  if (soundfilesmanage* board = engine::componentOn<soundfilesmanage>(boardObject))
    if (engine::AudioSource* source = board->soundmangerr.get()) source->playOneShot(clip);
}

void HealthManager::burn(SceneObject* body) {
  // Without the ash material the body keeps its own look.
  if (!body || !ash) return;
  if (auto* r = body->getComponent<engine::Renderer>()) r->setMaterial(ash);
}

void HealthManager::refreshSoundReferences() {
  // Looked up by name on each tick, so a scene assignment lasts only until the first tick ends. If
  // there is no board on it, the clips fetched earlier stay in use.
  soundsmana = scene().find("remy");
  if (soundfilesmanage* board = engine::componentOn<soundfilesmanage>(soundsmana)) {
    malemora = board->enemydeath;
    femalemora = board->femaledeath;
  }
  // This board is not searched for, so zombiesdeathsp has to be set from outside. It is the same
  // clip field as the male cry, read from a different board.
  if (soundfilesmanage* board = engine::componentOn<soundfilesmanage>(zombiesdeathsp)) zombiemora = board->enemydeath;
}

void registerHealthManagerTypes(engine::TypeRegistry& registry) {
  registry.add<HealthManager>("HealthManager")
      .field("animator", &HealthManager::animator, "carried for the scene; nothing here reads it")
      .field("health", &HealthManager::health, "0 or less is dead")
      .field("isPlayer", &HealthManager::isPlayer, "the health text is looked up before the first frame")
      .field("removeColliderOnDeath", &HealthManager::removeColliderOnDeath,
             "the killing ApplyDamage disables every collider below")
      .field("referer", &HealthManager::referer, "where damage and the dead state go; may be empty")
      .field("damageFactor", &HealthManager::damageFactor, "multiplies every damage passed to ApplyDamage")
      .field("healthText", &HealthManager::healthText, "shows \"HP: \" and the health")
      .field("enemy", &HealthManager::enemy, "the body that plays \"Dead\" once the death is handled")
      .field("hat", &HealthManager::hat, "the death has been handled")
      .field("kor", &HealthManager::kor, "the whole target, removed 3 s after the death")
      .field("activator", &HealthManager::activator, "carried for the scene; not read")
      .field("ishelicopter", &HealthManager::ishelicopter, "a helicopter, or with iscar a car that explodes like one")
      .field("helic", &HealthManager::helic, "the helicopter whose walker starts falling")
      .field("helicrotor", &HealthManager::helicrotor, "the rotor whose animator stops")
      .field("heliexpl", &HealthManager::heliexpl, "explosion effect, shown at the death")
      .field("istank", &HealthManager::istank, "a tank")
      .field("tankexp", &HealthManager::tankexp, "the tank's explosion effect, shown at the death")
      .field("soundsmana", &HealthManager::soundsmana, "\"remy\", found at every tick: sound board and match counters")
      .field("female", &HealthManager::female, "a female fighter")
      .field("malemora", &HealthManager::malemora, "male death cry, taken from the board at every tick")
      .field("femalemora", &HealthManager::femalemora, "female death cry, taken from the board at every tick")
      .field("zombiemora", &HealthManager::zombiemora, "zombie death cry, taken from zombiesdeathsp at every tick")
      .field("atka", &HealthManager::atka, "the death is still to be counted")
      .field("helibod", &HealthManager::helibod, "the helicopter's (or car's) body that turns to ash")
      .field("tankbod", &HealthManager::tankbod, "the tank's body that turns to ash")
      .field("ash", &HealthManager::ash, "the burnt-out material")
      .field("gloostair", &HealthManager::gloostair, "a gloo wall: sparks, no headshots, removed at zero health")
      .field("iszombie", &HealthManager::iszombie, "a zombie")
      .field("zombiesdeathsp", &HealthManager::zombiesdeathsp, "carries the board whose clip is the zombie's cry")
      .field("iscar", &HealthManager::iscar, "a car")
      .field("incar", &HealthManager::incar, "car part removed at the death")
      .field("outcar", &HealthManager::outcar, "car part removed at the death")
      .op("ApplyDamage", &HealthManager::ApplyDamage)
      .op("SetHealth", &HealthManager::SetHealth)
      .op("hos", &HealthManager::hos);
  registry.add<KillReward>("KillReward")
      .field("exp", &KillReward::exp, "experience paid to the shooter's LevelSystem")
      .field("fund", &KillReward::fund, "funds paid to the shooter's FundSystem");
  registry.add<EnemyType>("EnemyType").field("type", &EnemyType::type, "flesh or machine");
}

}  // namespace isledrop

template <>
const engine::EnumInfo& engine::enumInfo<isledrop::EnemyType::Type>() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const EnumInfo info{{{"BIO", 0}, {"MECH", 1}}};
  return info;
}
