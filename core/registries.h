#pragma once
// Scene-wide registries that map a key to an object template or an image. Each is found
// through the scene object named after it; callers look once and keep the result.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace isledrop {

struct PrefabItem {
  std::string key;                          // matched exactly, case and spaces included
  engine::Ref<engine::SceneObject> prefab;  // the object template
};

class PrefabManager : public engine::Component {
 public:
  std::vector<PrefabItem> prefabs;  // the registry, in scene order

  // The first entry whose key is exactly `key`; empty when none is.
  engine::Ref<engine::SceneObject> GetPrefab(std::string_view key) const;
  static PrefabManager* GetInstance(const engine::Scene& scene);
};

struct SpriteItem {
  std::string key;                     // matched exactly, case and spaces included
  engine::Ref<engine::Sprite> sprite;  // the image
};

class SpriteManager : public engine::Component {
 public:
  std::vector<SpriteItem> sprites;  // the registry, in scene order

  engine::Ref<engine::Sprite> GetSprite(std::string_view key) const;
  static SpriteManager* GetInstance(const engine::Scene& scene);
};

void registerRegistryTypes(engine::TypeRegistry& registry);

}  // namespace isledrop
