#pragma once
// The effects of leaving the plane: the character and its gun appear, its animation set turns
// to the free fall, the exit sound plays once and the plane's drone gives way to the wind.
#include "platform/core/component.h"

namespace engine {
class AudioSource;
}

namespace isledrop {

class gunpick : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> gun;                    // shown at the exit
  engine::Ref<engine::SceneObject> man;                    // the player character's body, shown at the exit
  engine::Ref<engine::SceneObject> hobe;                   // carries the character's overr
  engine::Ref<engine::SceneObject> plantrigger;            // not read by the exit
  engine::Ref<engine::SceneObject> paradepbtn;             // not read by the exit
  engine::Ref<engine::SceneObject> detachbtn;              // not read by the exit
  engine::Ref<engine::SceneObject> camerad;                // not read by the exit
  engine::Ref<engine::SceneObject> plantrige;              // not read by the exit
  float planedetachtime = 0;                               // not read by the exit
  engine::Ref<engine::AudioClip> detach;                   // the exit sound
  engine::Ref<engine::AudioSource> asd;                    // plays the exit sound
  engine::Ref<engine::SceneObject> planeaudiocontainer;    // the plane's sound, switched off at the exit
  engine::Ref<engine::SceneObject> fallingsoundcontainer;  // the free-fall wind, switched on at the exit

  void planedetach();
};

void registerGunpickTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
