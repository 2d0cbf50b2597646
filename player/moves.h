#pragma once
// The character's moves on landing and in cover: `roll` runs the first touch-down after the
// sky drop (it hands over to the ground controls) and the stylish fall with its landing roll;
// `peeki` leans the rig left and right.
#include "platform/core/component.h"

namespace engine {
class CharacterController;
}

namespace isledrop {

class roll : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> dc;            // a sky-drop object, hidden at the first landing
  engine::Ref<engine::SceneObject> cube;          // a sky-drop object, hidden at the first landing
  engine::Ref<engine::SceneObject> para;          // the parachute, hidden at the first landing
  engine::Ref<engine::SceneObject> maincamera;    // shown at the first landing
  engine::Ref<engine::SceneObject> man;           // the model: animator, character controller, sound board
  engine::Ref<engine::SceneObject> pc;            // a sky-drop object, hidden at the first landing
  engine::Ref<engine::SceneObject> enemycomer;    // the enemies' arrival, shown at the first landing
  engine::Ref<engine::SceneObject> airdrop;       // the airdrops, shown at the first landing
  engine::Ref<engine::SceneObject> emni;          // carries the overr
  engine::Ref<engine::SceneObject> player;        // carries the PlayerMovement
  engine::Ref<engine::CharacterController> cc;    // man's, taken every frame
  bool firstland = true;                          // the sky drop has not touched down yet
  engine::Ref<engine::SceneObject> paraspbtn;     // the parachute's sprint button, hidden at the first landing
  engine::Ref<engine::SceneObject> dancebtn;      // a ground control, shown at the first landing
  engine::Ref<engine::SceneObject> crouchb;       // a ground control, shown at the first landing
  engine::Ref<engine::SceneObject> proneb;        // a ground control, shown at the first landing
  engine::Ref<engine::SceneObject> scb;           // a ground control, shown at the first landing
  engine::Ref<engine::SceneObject> jumpbtn;       // a ground control, shown at the first landing
  engine::Ref<engine::SceneObject> dancebtn1;     // a ground control, shown at the first landing
  engine::Ref<engine::SceneObject> crouchb1;      // a ground control, shown at the first landing
  engine::Ref<engine::SceneObject> proneb1;       // a ground control, shown at the first landing
  engine::Ref<engine::SceneObject> scb1;          // a ground control, shown at the first landing
  engine::Ref<engine::SceneObject> jumpbtn1;      // a ground control, shown at the first landing
  engine::Ref<engine::SceneObject> healthbarcan;  // the health bar's canvas, shown at the first landing
  engine::Ref<engine::SceneObject> extrar;        // a ground panel, shown at the first landing
  bool algaflying = false;                        // a stylish fall is in progress
  engine::Ref<engine::SceneObject> man1;          // not read by the moves
  bool playerer = false;                          // not read by the moves

  void firstlandi();

  void update() override;

 private:
  bool groundBelow();
  void playOnMan(const char* state);
  void landsound();
};

class peeki : public engine::Component {
 public:
  float rightpeek = 0;     // not read by the lean
  float leftpeek = 0;      // not read by the lean
  float normalp = 0;       // degrees of extra roll on returning to neutral
  bool leftprk = false;    // leaning left
  bool rigpek = false;     // leaning right
  bool ispeeking = false;  // not read by the lean

  void rigtpeek();
  void lefttpeek();
  void norpeek();

 private:
  // Rolls add up on the rig; the flags keep the sum at -25, 0 or +25 degrees.
  void lean(float degrees);
};

void registerMoveTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
