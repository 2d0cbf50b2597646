#pragma once
// The counters of what the player carries besides guns. Three `grenadevalue`s sit in the
// battle scene (grenades, rockets, health kits): each shows its count and its use button while
// the count is above zero; the loot adds to `gv` directly. `rpgfloatd` is a bare count.
#include <string>

#include "platform/core/component.h"

namespace engine {
class Text;
}

namespace isledrop {

class grenadevalue : public engine::Component {
 public:
  float gv = 0;                           // the count
  engine::Ref<engine::SceneObject> btn;   // the use button, active while gv > 0
  engine::Ref<engine::SceneObject> rpg;   // shown and hidden with btn
  engine::Ref<engine::SceneObject> gvf;   // carries the counter cutfloat lowers
  engine::Ref<engine::SceneObject> rpf;   // carries the counter rpgf lowers
  engine::Ref<engine::Text> rpgtext;      // shows gv
  engine::Ref<engine::SceneObject> remy;  // the character, whose playerhealth healthplus raises

  // The counters go below zero when called at zero; their buttons are hidden then.
  void cutfloat();
  void rpgf();
  // Spends one kit of this counter for 23 health (playerhealth clamps to 100 at its tick).
  void healthplus();

  void update() override;

 private:
  // The count as last formatted: the text is written every frame, formatted only on a change.
  float shownCount_ = 0;
  std::string shownText_;
};

class rpgfloatd : public engine::Component {
 public:
  float rpgv = 0;  // the count; read by nothing

  void cutfloat() { rpgv -= 1; }
};

// `grenadevalue` and `rpgfloatd`.
void registerItemCounterTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
