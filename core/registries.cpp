/*
 * Finds object templates and images by text key. Both registries rest on the same two helpers: one
 * scans a list for a key and returns the chosen member, the other takes the manager component from
 * the scene object with a given name. Nothing is cached, so every GetInstance searches the scene
 * and every key lookup walks the list from its start.
 */
#include "core/registries.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace isledrop {

namespace {

// Ordinal, case-sensitive, no trimming: the first match wins.
template <class Item, class Value>
Value firstWithKey(const std::vector<Item>& items, std::string_view key, Value Item::*value) {
  // The member pointer lets one scan serve both record types: GetPrefab passes the prefab member,
  // GetSprite the sprite member.
  for (const Item& item : items)
    if (item.key == key) return item.*value;
  // An unknown key or an empty list ends here with an empty reference, which callers have to test
  // before use.
  return {};
}

template <class Manager>
Manager* onObjectNamed(const engine::Scene& scene, std::string_view name) {
  return engine::componentOn<Manager>(scene.find(name));
}

}  // namespace

engine::Ref<engine::SceneObject> PrefabManager::GetPrefab(std::string_view key) const {
  return firstWithKey(prefabs, key, &PrefabItem::prefab);
}

PrefabManager* PrefabManager::GetInstance(const engine::Scene& scene) {
  return onObjectNamed<PrefabManager>(scene, "PrefabManager");
}

engine::Ref<engine::Sprite> SpriteManager::GetSprite(std::string_view key) const {
  return firstWithKey(sprites, key, &SpriteItem::sprite);
}

SpriteManager* SpriteManager::GetInstance(const engine::Scene& scene) {
  return onObjectNamed<SpriteManager>(scene, "SpriteManager");
}

// Each record before the registry whose list holds it.
void registerRegistryTypes(engine::TypeRegistry& registry) {
  registry.record<PrefabItem>("PrefabItem")
      .field("key", &PrefabItem::key, "matched exactly, case and spaces included")
      .field("prefab", &PrefabItem::prefab, "the object template");
  registry.add<PrefabManager>("PrefabManager")
      .field("prefabs", &PrefabManager::prefabs, "the registry, in scene order");
  registry.record<SpriteItem>("SpriteItem")
      .field("key", &SpriteItem::key, "matched exactly, case and spaces included")
      .field("sprite", &SpriteItem::sprite, "the image");
  registry.add<SpriteManager>("SpriteManager")
      .field("sprites", &SpriteManager::sprites, "the registry, in scene order");
}

}  // namespace isledrop
