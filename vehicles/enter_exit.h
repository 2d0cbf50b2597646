#pragma once
// Two helpers of the car scenes. `EnterExitMG` cycles through a list of cameras and a list of
// interface panels, toggles a character object and moves a character to three fixed points;
// `EnterexitPoint` lights up an entry point's image while the player stands in its volume.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Image;
}

namespace isledrop {

class EnterExitMG : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> cams;    // the cameras to cycle through
  int32_t arraypos = 0;                                  // index of the active camera in `cams`
  engine::Ref<engine::SceneObject> Character;            // toggled by showhidepanel
  int32_t counter = 0;                                   // presses of showhidepanel
  engine::Ref<engine::SceneObject> character;            // moved by City1, City2 and City3
  engine::Ref<engine::SceneObject> ExitPoint;            // where City1 puts `character`
  engine::Ref<engine::SceneObject> Teleport;             // where City2 puts `character`
  engine::Ref<engine::SceneObject> VehicleSwamp;         // where City3 puts `character`
  std::vector<engine::Ref<engine::SceneObject>> canvas;  // the panels to cycle through
  int32_t m_CurrentActiveObject = 0;                     // index of the active panel in `canvas`

  // Next camera, the first after the last; only it stays active.
  void ChangeCam();
  // Hides `Character` on odd presses, shows it on even ones.
  void showhidepanel();
  void City1();
  void City2();
  void City3();
  // Next panel, the first after the last; only it stays active.
  void NextCamera();

  void start() override;

 private:
  void moveCharacterTo(const engine::Ref<engine::SceneObject>& point) const;
};

class EnterexitPoint : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> exitpoint;  // toggled by showhidepanel
  int32_t counter = 0;                         // presses of showhidepanel
  engine::Ref<engine::Image> Enterpoint;       // enabled while the player stands in the volume

  // Hides `exitpoint` on odd presses, shows it on even ones.
  void showhidepanel();

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

void registerEnterExitTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
