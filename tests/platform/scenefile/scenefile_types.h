#pragma once
// Small component types for the scene-file tests: one with a value of every kind, one with
// references of every kind (a record among them), a target with operations of each argument kind, and a probe that
// counts its lives and wakes.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace scenefiletest {

using namespace engine;

enum class Gait { Walk, Run, Crawl };

// A plain value of named fields, held by components.
struct Drop {
  std::string item;
  int count = 1;
  Ref<SceneObject> spot;
};

class Stats : public Component {
 public:
  bool alive = false;
  int lives = 0;
  float speed = 0;
  std::string title;
  Vec2 offset{0, 0};
  Vec3 spawn{0, 0, 0};
  Color tint;
  Quat facing{1, 0, 0, 0};
  Gait gait = Gait::Walk;
  std::vector<float> weights;
  std::vector<Vec3> route;
  std::vector<Drop> drops;
};

class Health : public Component {
 public:
  float hp = 100;
  float damageFactor = 1;
  std::vector<std::string> said;
  Ref<SceneObject> pointedAt;

  void hit() { hp -= 1; }
  void damage(float amount) { hp -= amount; }
  void say(std::string line) { said.push_back(std::move(line)); }
  void point(SceneObject* at) { pointedAt = at; }
};

// Made from Health: a reference that names Health finds it too.
class Boss : public Health {};

class Links : public Component {
 public:
  Ref<SceneObject> object;
  Ref<Health> health;
  Ref<AudioClip> clip;
  Ref<Material> material;
  Ref<SceneObject> prefab;
  Ref<Health> prefabHealth;
  std::vector<Ref<SceneObject>> route;
  std::vector<Ref<Health>> friends;
  Binding onUse;
  Drop best;

  // What the references read when game code first runs.
  bool objectSetInAwake = false;
  void awake() override { objectSetInAwake = object.get() != nullptr; }
};

// A field named like the key that names the component's type.
class Kind : public Component {
 public:
  Gait type = Gait::Walk;
};

// Counts constructions, destructions and callbacks, to see that a failed load runs nothing.
class Probe : public Component {
 public:
  static inline int alive = 0, awakes = 0, destroys = 0;
  static void reset() { alive = awakes = destroys = 0; }
  Probe() { ++alive; }
  ~Probe() override { --alive; }
  void awake() override { ++awakes; }
  void onDestroy() override { ++destroys; }
};

// An asset kind of the tests' own: the reader knows it from its registration alone.
class Palette : public Asset {
 public:
  std::vector<Color> colors;
  std::vector<Ref<Texture>> swatches;
  Drop prize;
};

// Registers the platform's types and these, once.
void registerTestTypes();

// A folder of files for one test, removed afterwards.
struct TempDir {
  TempDir();
  ~TempDir();
  std::filesystem::path write(const std::string& name, std::string_view text) const;
  std::filesystem::path path;
};

}  // namespace scenefiletest
