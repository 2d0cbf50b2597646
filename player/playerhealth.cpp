#include "player/playerhealth.h"

#include <algorithm>

#include "core/game_events.h"
#include "core/health_manager.h"
#include "core/number_text.h"
#include "core/soundfilesmanage.h"
#include "core/widget_lookup.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/ui/widgets.h"

namespace isledrop {

namespace {
const engine::Name kHos("hos");
}

// ---- damage ----

void playerhealth::ApplyDamage(float damage) {
  if (IsDead()) return;
  const float d = damageFactor * damage;
  if (HealthManager* r = referer.get()) {
    r->ApplyDamage(d);
    return;
  }
  health -= d;
  if (!(health > 0)) health = 0;
  reportDamage(*this, d, health, nullptr);
  if (health > 0) return;
  if (engine::Animator* a = animator.get()) a->setTrigger("Dead");
  // The own object comes first in the walk, then every child, hidden ones too.
  if (removeColliderOnDeath) RemoveColliders(object().getComponentsInChildren<engine::Collider>(true));
}

bool playerhealth::IsDead() const {
  if (const HealthManager* r = referer.get()) return r->IsDead();
  return health <= 0;
}

void playerhealth::RemoveColliders(const std::vector<engine::Collider*>& colliders) {
  for (engine::Collider* c : colliders)
    if (c) c->setEnabled(false);
}

// ---- the tick ----

void playerhealth::start() {
  hos();  // before the text is known, so the first tick writes none
  animator = getComponent<engine::Animator>();
  playerr = scene().find("remy");
  if (isPlayer) healthText = widgetAt<engine::Text>(scene(), "UI/InGameUI/CharacterStatus/HealthText");
}

void playerhealth::hos() {
  invoke(kHos, 1);  // first, so the tick keeps repeating whatever is missing below
  // Before the clamp, so a health kit's 123 or a grenade's -40 shows for one tick.
  if (engine::Text* t = healthText.get()) t->text = "HP: " + generalNumber(health);
  playerr = scene().find("remy");
  if (!hurtReaction() || !deathStep()) return;
  countDownLatch();
  if (!replayDeath()) return;
  clamp();
}

engine::Animator* playerhealth::characterAnimator() const { return engine::componentOn<engine::Animator>(playerr); }

// The latch lets at most one band fire per tick; losing 1 moves the health out of its band.
bool playerhealth::hurtReaction() {
  for (int band = 90; band >= 10; band -= 10) {
    if (health < band - 0.5f || health > band || uhwkora || iscar) continue;
    soundfilesmanage* board = engine::componentOn<soundfilesmanage>(playerr);
    if (!board) return false;
    board->hurtsound();
    engine::Animator* a = characterAnimator();
    if (!a) return false;
    a->play("hurt");
    uhwkora = true;
    health -= 1;
  }
  return true;
}

bool playerhealth::deathStep() {
  if (health > 0 || isdeadnow) return true;
  engine::SceneObject* lose = Coffinscreen.get();
  if (!lose) return false;
  lose->setActive(true);
  soundfilesmanage* board = engine::componentOn<soundfilesmanage>(playerr);
  if (!board) return false;
  board->playerdeathsound();
  engine::Animator* a = characterAnimator();
  if (!a) return false;
  a->play("Dead");
  deadanimplayer = true;
  isdeadnow = true;
  engine::report(*this, event::death, {{"branch", "player"}});
  return true;
}

// Counts down by one frame time per tick and wraps to 10 at zero; the latch clears only
// within half a unit of the top.
void playerhealth::countDownLatch() {
  float t = uhwkorbe - time().deltaTime();
  if (t <= 0) t = 10;
  uhwkorbe = t;
  if (t >= 9.5f) uhwkora = false;
}

bool playerhealth::replayDeath() {
  if (!deadanimplayer) return true;
  engine::Animator* a = characterAnimator();
  if (!a) return false;
  a->play("Dead");
  return true;
}

// Direct writes (health kits, water, blows) may leave the health outside 0..100.
void playerhealth::clamp() {
  if (health >= 100) {
    health = 100;
  } else if (health <= 0) {
    health = 0;
    if (HealthManager* vehicle = iscar ? getComponent<HealthManager>() : nullptr) vehicle->health -= 500;
  }
}

// ---- the bar ----

void healthbar::start() {
  Healthbar = getComponent<engine::Image>();
  player = scene().findComponent<playerhealth>();
}

void healthbar::update() {
  const playerhealth* p = player.get();
  if (!p) return;
  currenthealth = p->health;
  // A fill is 0..1; between ticks the health may sit outside 0..100.
  if (engine::Image* bar = Healthbar.get())
    bar->fillAmount = maxhealth > 0 ? std::clamp(p->health / maxhealth, 0.0f, 1.0f) : 0;
}

void registerPlayerHealthTypes(engine::TypeRegistry& registry) {
  registry.add<playerhealth>("playerhealth")
      .field("animator", &playerhealth::animator, "its own, taken at start: gets the \"Dead\" trigger from ApplyDamage")
      .field("health", &playerhealth::health, "kept within 0..100 by the tick; direct writes may leave it outside")
      .field("isPlayer", &playerhealth::isPlayer, "shows the health in the in-game text")
      .field("removeColliderOnDeath", &playerhealth::removeColliderOnDeath,
             "a fatal ApplyDamage disables the colliders here and below")
      .field("referer", &playerhealth::referer, "when set, damage and the dead state belong to it")
      .field("damageFactor", &playerhealth::damageFactor, "multiplies what ApplyDamage is given")
      .field("healthText", &playerhealth::healthText, "\"HP: \" and the health; found at start when isPlayer")
      .field("playerr", &playerhealth::playerr, "\"remy\", whose sounds and states the tick plays")
      .field("Coffinscreen", &playerhealth::Coffinscreen, "the lose screen, made active at the death")
      .field("isdeadnow", &playerhealth::isdeadnow, "the death step has run and no revive has undone it")
      .field("uhwkorbe", &playerhealth::uhwkorbe, "counts down frame times, once a tick, and re-arms the hurt latch")
      .field("uhwkora", &playerhealth::uhwkora, "hurt latch: at most one hurt reaction until it clears")
      .field("deadanimplayer", &playerhealth::deadanimplayer, "every tick replays \"Dead\"")
      .field("iscar", &playerhealth::iscar, "on a vehicle: no hurt reactions; at zero its HealthManager burns down")
      .op("ApplyDamage", &playerhealth::ApplyDamage)
      .op("SetHealth", &playerhealth::SetHealth)
      .op("watchedvideo", &playerhealth::watchedvideo)
      .op("hos", &playerhealth::hos);
  registry.add<healthbar>("healthbar")
      .field("Healthbar", &healthbar::Healthbar, "its own, taken at start: the fill")
      .field("currenthealth", &healthbar::currenthealth, "the health last read")
      .field("maxhealth", &healthbar::maxhealth, "the health of a full bar")
      .field("player", &healthbar::player, "the first active one in the scene, found at start");
}

}  // namespace isledrop
