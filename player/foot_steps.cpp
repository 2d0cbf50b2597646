/*
 * Chooses a footstep clip by the terrain texture under the character and plays it once through the
 * audio source found on waking.
 */
#include "player/foot_steps.h"

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/terrain/terrain.h"

namespace isledrop {

void FootSteps::awake() {
  audioSource = getComponent<engine::AudioSource>();
  // Without an active terrain at this point no detector is made, and later steps get an empty
  // clip.
  if (engine::Terrain* terrain = engine::Terrain::active(scene())) terrainDetector.emplace(*terrain);
}

void FootSteps::Step() {
  if (engine::AudioSource* source = audioSource.get()) source->playOneShot(GetRandomClip());
}

engine::Ref<engine::AudioClip> FootSteps::GetRandomClip() {
  // Checked again at each step, since the terrain found on waking may no longer be active.
  if (!terrainDetector || !engine::Terrain::active(scene())) return {};
  const int idx = terrainDetector->GetActiveTerrainTextureIdx(transform().position());
  const std::vector<engine::Ref<engine::AudioClip>>& clips = idx == 1 ? mudClips : idx == 0 ? stoneClips : grassClips;
  if (clips.empty()) return {};
  // Subtracting one turns a draw from 1 to n into an index from 0 to n - 1; the empty set has
  // already returned.
  return clips[static_cast<size_t>(random().wholeNumber(static_cast<int>(clips.size())) - 1)];
}

void registerFootStepsTypes(engine::TypeRegistry& registry) {
  // The audio source and the detector are taken when the component wakes, not scene data.
  registry.add<FootSteps>("FootSteps")
      .field("stoneClips", &FootSteps::stoneClips, "steps on layer 0")
      .field("mudClips", &FootSteps::mudClips, "steps on layer 1")
      .field("grassClips", &FootSteps::grassClips, "steps on any other layer")
      .op("Step", &FootSteps::Step);
}

}  // namespace isledrop
