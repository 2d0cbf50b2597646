#pragma once
// Surface-aware steps: each step (an animation event) plays a random clip from the set that
// matches the terrain layer under the character: layer 0 stone, layer 1 mud, any other grass.
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "player/terrain_detector.h"

namespace engine {
class AudioSource;
}

namespace isledrop {

class FootSteps : public engine::Component {
 public:
  std::vector<engine::Ref<engine::AudioClip>> stoneClips;  // steps on layer 0
  std::vector<engine::Ref<engine::AudioClip>> mudClips;    // steps on layer 1
  std::vector<engine::Ref<engine::AudioClip>> grassClips;  // steps on any other layer
  engine::Ref<engine::AudioSource> audioSource;            // its own, taken when it wakes; not scene data
  // made when the component wakes; a scene without an active terrain then has none
  std::optional<TerrainDetector> terrainDetector;

  void Step();
  // Empty when there is no terrain under the character or the layer's set is empty.
  engine::Ref<engine::AudioClip> GetRandomClip();

  void awake() override;
};

void registerFootStepsTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
