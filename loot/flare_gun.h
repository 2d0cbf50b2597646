#pragma once
// The player's flare gun: a called supply drop. Its one shot (the fire button, removed after
// it) sends up smoke and a flare; once the delay after the shot has run out and at least one
// flare is owned, one crate, of the kind drawn before the first frame, is cloned at the drop
// point. One drop per match.
#include "platform/core/component.h"

namespace engine {
class ParticleSystem;
}

namespace isledrop {

class flaregun : public engine::Component {
 public:
  float flareno = 0;                                   // flares owned; raised by the flare loot, never lowered
  engine::Ref<engine::SceneObject> remy;               // the character, whose animator plays "fire"
  engine::Ref<engine::ParticleSystem> smoke;           // the shot's smoke, cloned at smoketransfornm
  engine::Ref<engine::ParticleSystem> flare;           // the shot's flare, cloned at the drop point
  float droprealse = 10;                               // seconds from the shot to the drop
  bool shouldspawn = false;                            // the delay has run out
  engine::Ref<engine::SceneObject> dropbtn;            // the fire button, removed by the shot
  engine::Ref<engine::SceneObject> audcont;            // the shot's sound, shown at the shot
  engine::Ref<engine::SceneObject> airdrop;            // template: crate kind 1
  engine::Ref<engine::SceneObject> airdrop1;           // template: crate kind 2
  engine::Ref<engine::SceneObject> airdrop2;           // template: crate kind 3
  float randomdecide = 0;                              // 1 to 6, drawn before the first frame: the crate kind
  bool hasfired = false;                               // the flare has been fired
  engine::Ref<engine::SceneObject> smoketransfornm;    // where the smoke clone goes
  engine::Ref<engine::SceneObject> airdroptransfornm;  // the drop point, of the flare clone and the crate
  bool ho = false;                                     // the drop has happened

  // The shot, bound to the fire button.
  void dropshouldspawn();

  void start() override;
  void update() override;

 private:
  // The template randomdecide names; null when it names none.
  const engine::SceneObject* chosenCrate() const;
};

void registerFlareGunTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
