/*
 * Ties a carried-item count to its display and to the actions that spend it. Each frame the count
 * decides whether two objects are visible and what the text says. Two of the spending calls lower
 * a counter on another referenced object, while the health kit lowers its own, so every change
 * shows up at that counter's next update.
 */
#include "weapons/item_counters.h"

#include "core/number_text.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"
#include "player/playerhealth.h"

namespace isledrop {

namespace {

constexpr float kHealthKit = 23;

void lowerCounter(const engine::Ref<engine::SceneObject>& carrier) {
  if (auto* counter = engine::componentOn<grenadevalue>(carrier)) counter->gv -= 1;
}

}  // namespace

void grenadevalue::update() {
  const bool any = gv > 0;
  engine::setActive(btn, any);
  engine::setActive(rpg, any);
  engine::Text* text = rpgtext.get();
  if (!text) return;
  // The cached text starts empty, which forces the first formatting: a count of 0 already equals
  // the initial shownCount_ and would otherwise never produce a text.
  if (shownText_.empty() || gv != shownCount_) {
    shownText_ = generalNumber(gv);
    shownCount_ = gv;
  }
  // Compared with the widget itself, so a text overwritten elsewhere is restored even while the
  // count stands still.
  if (text->text != shownText_) text->text = shownText_;
}

void grenadevalue::cutfloat() { lowerCounter(gvf); }
void grenadevalue::rpgf() { lowerCounter(rpf); }

void grenadevalue::healthplus() {
  if (auto* health = engine::componentOn<playerhealth>(remy)) health->health += kHealthKit;
  gv -= 1;
}

void registerItemCounterTypes(engine::TypeRegistry& registry) {
  registry.add<grenadevalue>("grenadevalue")
      .field("gv", &grenadevalue::gv, "the count")
      .field("btn", &grenadevalue::btn, "the use button, active while gv > 0")
      .field("rpg", &grenadevalue::rpg, "shown and hidden with btn")
      .field("gvf", &grenadevalue::gvf, "carries the counter cutfloat lowers")
      .field("rpf", &grenadevalue::rpf, "carries the counter rpgf lowers")
      .field("rpgtext", &grenadevalue::rpgtext, "shows gv")
      .field("remy", &grenadevalue::remy, "the character, whose playerhealth healthplus raises")
      .op("cutfloat", &grenadevalue::cutfloat)
      .op("rpgf", &grenadevalue::rpgf)
      .op("healthplus", &grenadevalue::healthplus);
  registry.add<rpgfloatd>("rpgfloatd").field("rpgv", &rpgfloatd::rpgv, "the count; read by nothing");
}

}  // namespace isledrop
