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
  engine::Ref<engine::SceneObject> dc;
  engine::Ref<engine::SceneObject> cube;
  engine::Ref<engine::SceneObject> para;
  engine::Ref<engine::SceneObject> maincamera;
  engine::Ref<engine::SceneObject> man;  // the model: animator, character controller, sound board
  engine::Ref<engine::SceneObject> pc;
  engine::Ref<engine::SceneObject> enemycomer;
  engine::Ref<engine::SceneObject> airdrop;
  engine::Ref<engine::SceneObject> emni;        // carries the overr
  engine::Ref<engine::SceneObject> player;      // carries the PlayerMovement
  engine::Ref<engine::CharacterController> cc;  // man's, taken every frame
  bool firstland = true;                        // the sky drop has not touched down yet
  // The ground phase's buttons and panels.
  engine::Ref<engine::SceneObject> paraspbtn;
  engine::Ref<engine::SceneObject> dancebtn;
  engine::Ref<engine::SceneObject> crouchb;
  engine::Ref<engine::SceneObject> proneb;
  engine::Ref<engine::SceneObject> scb;
  engine::Ref<engine::SceneObject> jumpbtn;
  engine::Ref<engine::SceneObject> dancebtn1;
  engine::Ref<engine::SceneObject> crouchb1;
  engine::Ref<engine::SceneObject> proneb1;
  engine::Ref<engine::SceneObject> scb1;
  engine::Ref<engine::SceneObject> jumpbtn1;
  engine::Ref<engine::SceneObject> healthbarcan;
  engine::Ref<engine::SceneObject> extrar;
  bool algaflying = false;  // a stylish fall is in progress
  engine::Ref<engine::SceneObject> man1;
  bool playerer = false;

  void firstlandi();

  void update() override;

 private:
  bool groundBelow();
  void playOnMan(const char* state);
  void landsound();
};

class peeki : public engine::Component {
 public:
  float rightpeek = 0;
  float leftpeek = 0;
  float normalp = 0;  // extra roll on returning to neutral
  bool leftprk = false;
  bool rigpek = false;
  bool ispeeking = false;

  void rigtpeek();
  void lefttpeek();
  void norpeek();

 private:
  // Rolls add up on the rig; the flags keep the sum at -25, 0 or +25 degrees.
  void lean(float degrees);
};

}  // namespace isledrop
