#pragma once
// The character's stances: `overr` swaps the animation set by index (0 crouch, 1 prone,
// 2 stand, 3 parachute, 4 free fall, 5 firing); `jump` is the stance buttons' component on the
// rig: jumping, crouching, lying prone, standing up, dancing and the firing stance.
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Animator;
}

namespace isledrop {

class footstep;
class jump;
class PlayerMovement;

// The meanings of the override list's entries; the callers fix them, the scene fills them.
namespace stance {
inline constexpr int crouching = 0;
inline constexpr int prone = 1;
inline constexpr int standing = 2;
inline constexpr int parachute = 3;
inline constexpr int freeFall = 4;
inline constexpr int firing = 5;
}  // namespace stance

class overr : public engine::Component {
 public:
  // the stance table's six entries, in the index order above
  std::vector<engine::Ref<engine::OverrideController>> overrideControllers;
  engine::Ref<jump> overrider;  // the `jump` whose animator is swapped

  // An index outside the list is logged and ignored: a bad scene never crashes the match.
  void set(int value);
};

class jump : public engine::Component {
 public:
  bool jumpe = false;                           // not read by the stances
  bool crouce = false;                          // not read by the stances
  bool pronee = false;                          // not read by the stances
  engine::Ref<engine::SceneObject> playemove;   // carries the PlayerMovement whose speeds the stances set
  engine::Ref<engine::Animator> ANI;            // not read by the stances
  engine::Ref<engine::Animator> animator;       // ello's, taken every frame: the one overr swaps
  engine::Ref<engine::SceneObject> crouchnbtn;  // the stand-up-from-crouch button
  engine::Ref<engine::SceneObject> pronenbtn;   // the stand-up-from-prone button
  engine::Ref<engine::SceneObject> ello;        // the model: animator, footstep, character controller
  engine::Ref<engine::SceneObject> hobe;        // carries the overr
  float jumpforce = 5;                          // metres per second of lift while jumpup is called
  bool isproning = false;                       // lying prone
  bool iscrouching = false;                     // crouching
  engine::Ref<engine::SceneObject> firing;      // not read by the stances
  bool firingg = false;                         // the fire control is held
  bool atkaa = false;                           // firing has just ended: the standing set is due once

  void jumps();
  void jumpup();
  void jumpsn() {}
  void crouch();
  void prone();
  void crouchn();
  void pronen();
  void D1() { playOnModel("D1"); }
  void D2() { playOnModel("D2"); }
  void D3() { playOnModel("D3"); }
  void D4() { playOnModel("D4"); }
  void D5() { playOnModel("D5"); }
  void ac(engine::Ref<engine::OverrideController> overrideController);
  void firig() { firingg = true; }
  void firign() {
    firingg = false;
    atkaa = true;
  }

  void update() override;

 private:
  void setStance(int index);
  void playOnModel(const char* state);
  void playSound(void (footstep::*sound)());
  void setSpeeds(void (PlayerMovement::*preset)());
};

// A placeholder the scene attaches where no jump logic is wanted.
class jum : public engine::Component {};

void registerStanceTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
