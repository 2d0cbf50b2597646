/*
 * Redraws the two match counters every frame and, the first time the kills reach the goal, shows
 * the win screen, sounds the win and reports it. The counts are only read here, so whoever changes
 * them needs no call to refresh the texts.
 */
#include "core/lastandfirstscreen.h"

#include "core/game_events.h"
#include "core/number_text.h"
#include "core/soundfilesmanage.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"

namespace isledrop {

namespace {
constexpr float kKillsToWin = 28;
}

void lastandfirstscreen::update() {
  if (engine::Text* t = alive.get()) t->text = "Alive:" + generalNumber(alived);
  if (engine::Text* t = killed.get()) t->text = "Killed:" + generalNumber(kills);
  // Tests for at least the goal, so a jump from 27 to 29 between two frames still wins; is28 keeps
  // it to one time.
  if (kills >= kKillsToWin && !is28) {
    if (engine::SceneObject* w = winscreen.get()) w->setActive(true);
    if (engine::SceneObject* r = remy.get())
      if (auto* board = r->getComponent<soundfilesmanage>()) board->pansound();
    is28 = true;
    engine::report(*this, event::win);
  }
  // Found last, so the win above uses the reference left by the frame before.
  remy = scene().find("remy");
}

void registerLastandfirstscreenTypes(engine::TypeRegistry& registry) {
  registry.add<lastandfirstscreen>("lastandfirstscreen")
      .field("alive", &lastandfirstscreen::alive, "shows \"Alive:<alived>\"")
      .field("killed", &lastandfirstscreen::killed, "shows \"Killed:<kills>\"")
      .field("alived", &lastandfirstscreen::alived, "survivors left; lowered by each counted enemy death")
      .field("kills", &lastandfirstscreen::kills, "enemies killed; raised by each counted enemy death")
      .field("winscreen", &lastandfirstscreen::winscreen, "shown at the 28th kill")
      .field("remy", &lastandfirstscreen::remy, "\"remy\", found every frame: its board sounds the win")
      .field("is28", &lastandfirstscreen::is28, "the win has been shown");
}

}  // namespace isledrop
