#include "vehicles/carente.h"

#include "core/game_events.h"
#include "platform/core/object.h"
#include "platform/physics/colliders.h"
#include "platform/ui/widgets.h"

namespace isledrop {

using engine::setActive;

void carente::entercar() {
  if (sgdamage) return;
  showOnFoot(false);
  setActive(start_, true);
  setActive(maincam, false);
  setActive(cafrcam, true);
  setActive(canfull, false);
  if (engine::Canvas* panel = carcont.get()) panel->setEnabled(true);
  setActive(carinbtn, false);
  setActive(caroutbtn, true);
  sgdamage = true;
  engine::report(*this, event::car, {{"driven", true}});
}

// The enter button stays hidden: it comes back when the player next walks into the volume.
void carente::exitcar() {
  if (!sgdamage) return;
  showOnFoot(true);
  setActive(start_, false);
  setActive(maincam, true);
  setActive(cafrcam, false);
  setActive(canfull, true);
  if (engine::Canvas* panel = carcont.get()) panel->setEnabled(false);
  setActive(caroutbtn, false);
  sgdamage = false;
  engine::report(*this, event::car, {{"driven", false}});
}

void carente::pointerDown() { setActive(horn, true); }

void carente::pointerUp() { setActive(horn, false); }

void carente::onTriggerEnter(engine::Collider& other) {
  if (other.tag() == "Player") setActive(carinbtn, true);
}

void carente::onTriggerExit(engine::Collider& other) {
  if (other.tag() == "Player") setActive(carinbtn, false);
}

void carente::showOnFoot(bool on) const {
  for (const engine::Ref<engine::SceneObject>* o : {&a, &b, &c, &d, &e, &f, &g}) setActive(*o, on);
}

void registerCarenteTypes(engine::TypeRegistry& registry) {
  registry.add<carente>("carente")
      .field("a", &carente::a, "an on-foot object hidden while driving")
      .field("b", &carente::b, "an on-foot object hidden while driving")
      .field("c", &carente::c, "an on-foot object hidden while driving")
      .field("d", &carente::d, "an on-foot object hidden while driving")
      .field("e", &carente::e, "an on-foot object hidden while driving")
      .field("f", &carente::f, "an on-foot object hidden while driving")
      .field("g", &carente::g, "an on-foot object hidden while driving")
      .field("player", &carente::player, "not read")
      .field("car", &carente::car, "not read")
      .field("start", &carente::start_, "shown while driving")
      .field("maincam", &carente::maincam, "the on-foot main camera, hidden while driving")
      .field("cafrcam", &carente::cafrcam, "the car camera, shown while driving")
      .field("canfull", &carente::canfull, "the on-foot control panel, hidden while driving")
      .field("carcont", &carente::carcont, "the car's control panel, enabled while driving")
      .field("carinbtn", &carente::carinbtn, "the enter button")
      .field("caroutbtn", &carente::caroutbtn, "the exit button")
      .field("horn", &carente::horn, "the horn's sound object, active while its button is held")
      .field("sgdamage", &carente::sgdamage, "driven: the bumper hurts enemies")
      .field("gasbtn", &carente::gasbtn, "not read")
      .field("brakebtn", &carente::brakebtn, "not read")
      .field("joystick", &carente::joystick, "not read")
      .op("entercar", &carente::entercar)
      .op("exitcar", &carente::exitcar)
      .op("pointerDown", &carente::pointerDown)
      .op("pointerUp", &carente::pointerUp);
}

}  // namespace isledrop
